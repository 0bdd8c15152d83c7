<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sk">
<context>
    <name>Commands</name>
    <message>
        <source>Jazyk / Language</source>
        <translation>Jazyk / Language</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>Priečinok programu: </source>
        <translation>Program folder: </translation>
    </message>
    <message>
        <source>Varování</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Voľbu jazyka sa nepodarilo uložiť: </source>
        <translation>The language choice could not be saved: </translation>
    </message>
</context>
</TS>
