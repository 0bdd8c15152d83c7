<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sk">
<context>
    <name>Analysis</name>
    <message>
        <source>Výsledky měření, TRASA %1 řádek č.:</source>
        <translation>Measurement results, ROUTE %1, row no. </translation>
    </message>
    <message>
        <source>&amp;Zavrieť</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Nastala chyba pri výpočte.</source>
        <translation>An error occurred in the calculation.</translation>
    </message>
    <message>
        <source>Chyba výpočtu</source>
        <translation>Calculation error</translation>
    </message>
    <message>
        <source>Chcete uložiť hodnotu účinnosti pre komoru č.:</source>
        <translation>Do you want to save the efficiency value for chamber no.:</translation>
    </message>
    <message>
        <source>Tak to asi nepôjde, ak chcete vykonať výpočet aktivity,</source>
        <translation>This will not work; if you want to calculate the activity concentration,</translation>
    </message>
    <message>
        <source>zadajte logicky správne hodnoty potrebných premenných.</source>
        <translation>enter logically correct values of the required variables.</translation>
    </message>
    <message>
        <source>Nastala chyba pri výpočte </source>
        <translation>An error occurred in the calculation </translation>
    </message>
    <message>
        <source>Konštanta A = 0</source>
        <translation>Constant A = 0</translation>
    </message>
    <message>
        <source>Pozor, konštanta B = </source>
        <translation>Caution, constant B = </translation>
    </message>
    <message>
        <source>Neznámý název komory!</source>
        <translation>Unknown chamber name!</translation>
    </message>
    <message>
        <source>Upozornenie</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Aktivita etalónu nie je zadaná, pracovný bod nebol nájdený</source>
        <translation>The activity of the standard is not entered, no working point was found</translation>
    </message>
    <message>
        <source>Oznámenie</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>Trasa č.%1</source>
        <translation>Route no.%1</translation>
    </message>
    <message>
        <source>Pracovný bod je nesprávne nastavený, odporúča sa stanoviť nový pracovný bod.</source>
        <translation>The working point is set wrongly; a new working point should be determined.</translation>
    </message>
    <message>
        <source> U(meranéá):</source>
        <translation> U(measured):</translation>
    </message>
    <message>
        <source> U(meraná):</source>
        <translation> U(measured):</translation>
    </message>
    <message>
        <source> &lt; U(definované):</source>
        <translation> &lt; U(defined):</translation>
    </message>
    <message>
        <source> &lt; U(definovaná):</source>
        <translation> &lt; U(defined):</translation>
    </message>
    <message>
        <source>Pracovný bod je správne nastavený.</source>
        <translation>The working point is set correctly.</translation>
    </message>
    <message>
        <source>Oznámení</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>Chcete uložiť hodnotu pozadia pre komoru č.:</source>
        <translation>Do you want to save the background value for chamber no.:</translation>
    </message>
    <message>
        <source>počet impulzov</source>
        <translation>counts</translation>
    </message>
    <message>
        <source>čas</source>
        <translation>time</translation>
    </message>
    <message>
        <source>účinnosť</source>
        <translation>efficiency</translation>
    </message>
    <message>
        <source>aktivita etalónu</source>
        <translation>activity of the standard</translation>
    </message>
    <message>
        <source>TRASA %1, riadok %2, stĺpec </source>
        <translation>ROUTE %1, row %2, column </translation>
    </message>
    <message>
        <source> chýba.</source>
        <translation> is missing.</translation>
    </message>
    <message>
        <source>Štatistické konštanty nie sú nastavené, NVA a NDA sa nevypočítali.<byte value="xd"/>Nastavte ich v dialógu &quot;Štatistika&quot;.</source>
        <translation>The statistical constants are not set; the decision threshold and the detection limit were not calculated.<byte value="xd"/>Set them in the &quot;Statistics&quot; dialog.</translation>
    </message>
    <message>
        <source>: charakteristické hranice</source>
        <translation>: characteristic limits</translation>
    </message>
    <message>
        <source>Vstupné hodnoty a ich neistoty</source>
        <translation>Input values and their uncertainties</translation>
    </message>
    <message>
        <source>Výsledky</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Záver</source>
        <translation>Conclusion</translation>
    </message>
    <message>
        <source>Dátum: </source>
        <translation>Date: </translation>
    </message>
    <message>
        <source>Riadok nemá pozadie Np / t.</source>
        <translation>The row has no background Np / t.</translation>
    </message>
    <message>
        <source>Riadok nemá namerané impulzy Nv / t.</source>
        <translation>The row has no measured counts Nv / t.</translation>
    </message>
    <message>
        <source>Čas merania musí byť kladný a počty impulzov nezáporné.</source>
        <translation>The measuring time must be positive and the counts must not be negative.</translation>
    </message>
    <message>
        <source>Účinnosť komory musí byť kladná.</source>
        <translation>The chamber&apos;s efficiency must be positive.</translation>
    </message>
    <message>
        <source>Objem vzorky musí byť kladný.</source>
        <translation>The sample volume must be positive.</translation>
    </message>
    <message>
        <source>Chýba faktor %1 alebo nie je kladný.</source>
        <translation>Factor %1 is missing or not positive.</translation>
    </message>
    <message>
        <source>Bez impulzov nemožno určiť neistotu.</source>
        <translation>Without counts the uncertainty cannot be determined.</translation>
    </message>
    <message>
        <source>Vstupné hodnoty nemožno vyhodnotiť.</source>
        <translation>The input values cannot be evaluated.</translation>
    </message>
    <message>
        <source>riadok „%1“ nemá tvar kľúč = hodnota</source>
        <translation>line “%1” is not of the form key = value</translation>
    </message>
    <message>
        <source>neznámy kľúč „%1“</source>
        <translation>unknown key “%1”</translation>
    </message>
    <message>
        <source>kľúč %1 je zadaný viackrát</source>
        <translation>key %1 is given more than once</translation>
    </message>
    <message>
        <source>%1 nie je číslo</source>
        <translation>%1 is not a number</translation>
    </message>
    <message>
        <source>súbor nemožno načítať (%1)</source>
        <translation>the file cannot be read (%1)</translation>
    </message>
    <message>
        <source>α (chyba 1. druhu, 0 &lt; α &lt; 0,5)</source>
        <translation>α (error of the first kind, 0 &lt; α &lt; 0.5)</translation>
    </message>
    <message>
        <source>β (chyba 2. druhu, 0 &lt; β &lt; 0,5)</source>
        <translation>β (error of the second kind, 0 &lt; β &lt; 0.5)</translation>
    </message>
    <message>
        <source>γ (1 − γ je pravdepodobnosť pokrytia, 0 &lt; γ &lt; 1)</source>
        <translation>γ (1 − γ is the coverage probability, 0 &lt; γ &lt; 1)</translation>
    </message>
    <message>
        <source>u_rel(ε), relatívna neistota účinnosti</source>
        <translation>u_rel(ε), relative uncertainty of the efficiency</translation>
    </message>
    <message>
        <source>u_rel(V), relatívna neistota objemu</source>
        <translation>u_rel(V), relative uncertainty of the volume</translation>
    </message>
    <message>
        <source>u_rel(iné), ostatné zložky</source>
        <translation>u_rel(other), other components</translation>
    </message>
    <message>
        <source>Smerná hodnota [Bq/l] (prázdna: žiadna)</source>
        <translation>Guideline value [Bq/l] (empty: none)</translation>
    </message>
    <message>
        <source>ISO 11929 – nastavenie</source>
        <translation>ISO 11929 – settings</translation>
    </message>
    <message>
        <source>&amp;Uložiť</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Heslo je nesprávne zadané.</source>
        <translation>The password is wrong.</translation>
    </message>
    <message>
        <source>ISO 11929</source>
        <translation>ISO 11929</translation>
    </message>
    <message>
        <source>Čas štartu</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>Účinnosť</source>
        <translation>Efficiency</translation>
    </message>
    <message>
        <source>ε, u_rel(ε)</source>
        <translation>ε, u_rel(ε)</translation>
    </message>
    <message>
        <source>Ostatné zložky</source>
        <translation>Other components</translation>
    </message>
    <message>
        <source>u_rel(iné)</source>
        <translation>u_rel(other)</translation>
    </message>
    <message>
        <source>Kalibračný faktor</source>
        <translation>Calibration factor</translation>
    </message>
    <message>
        <source>Relatívna neistota w</source>
        <translation>Relative uncertainty w</translation>
    </message>
    <message>
        <source>u_rel(w) = √(u_rel(ε)² + u_rel(V)² + u_rel(iné)²)</source>
        <translation>u_rel(w) = √(u_rel(ε)² + u_rel(V)² + u_rel(other)²)</translation>
    </message>
    <message>
        <source>Smerná hodnota</source>
        <translation>Guideline value</translation>
    </message>
    <message>
        <source>nezadaná</source>
        <translation>not entered</translation>
    </message>
    <message>
        <source>Výsledok</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>y = w·(n_g/t_g − n_0/t_0)</source>
        <translation>y = w·(n_g/t_g − n_0/t_0)</translation>
    </message>
    <message>
        <source>Štandardná neistota</source>
        <translation>Standard uncertainty</translation>
    </message>
    <message>
        <source>Rozhodovací prah</source>
        <translation>Decision threshold</translation>
    </message>
    <message>
        <source>y* = k_1-α·ũ(0)</source>
        <translation>y* = k_{1−α}·ũ(0)</translation>
    </message>
    <message>
        <source>Medza detekcie</source>
        <translation>Detection limit</translation>
    </message>
    <message>
        <source>y# = y* + k_1-β·ũ(y#)</source>
        <translation>y# = y* + k_{1−β}·ũ(y#)</translation>
    </message>
    <message>
        <source>Najlepší odhad</source>
        <translation>Best estimate</translation>
    </message>
    <message>
        <source>ŷ = y + u·exp(−y²/(2u²)) / (ω·√(2π))</source>
        <translation>ŷ = y + u·exp(−y²/(2u²)) / (ω·√(2π))</translation>
    </message>
    <message>
        <source>Neistota najlepšieho odhadu</source>
        <translation>Uncertainty of the best estimate</translation>
    </message>
    <message>
        <source>u(ŷ) = √(u² − (ŷ − y)·ŷ)</source>
        <translation>u(ŷ) = √(u² − (ŷ − y)·ŷ)</translation>
    </message>
    <message>
        <source>Rádionuklid bol zistený (y &gt; y*).</source>
        <translation>The radionuclide was detected (y &gt; y*).</translation>
    </message>
    <message>
        <source>Rádionuklid nebol zistený (y ≤ y*).</source>
        <translation>The radionuclide was not detected (y ≤ y*).</translation>
    </message>
    <message>
        <source>Medza detekcie neexistuje: metóda nemôže dosiahnuť požadovanú pravdepodobnosť detekcie.</source>
        <translation>No detection limit exists: the method cannot reach the required probability of detection.</translation>
    </message>
    <message>
        <source>Medza detekcie je nanajvýš smerná hodnota: metóda je vhodná.</source>
        <translation>The detection limit is at most the guideline value: the method is suitable.</translation>
    </message>
    <message>
        <source>Medza detekcie je nad smernou hodnotou: metóda nie je vhodná.</source>
        <translation>The detection limit is above the guideline value: the method is not suitable.</translation>
    </message>
    <message>
        <source>ISO 11929 – trasa %1, riadok %2</source>
        <translation>ISO 11929 – route %1, row %2</translation>
    </message>
    <message>
        <source>Veličina</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Vzorec</source>
        <translation>Formula</translation>
    </message>
    <message>
        <source>Hodnota</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Protokol</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Tlačiť...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Uložiť ako PDF...</source>
        <translation>Save as PDF...</translation>
    </message>
    <message>
        <source>Vstupné hodnoty</source>
        <translation>Input values</translation>
    </message>
    <message>
        <source>Tlač sa nepodarila.</source>
        <translation>Printing failed.</translation>
    </message>
    <message>
        <source>Súbor </source>
        <translation>File </translation>
    </message>
    <message>
        <source> nemožno zapísať.</source>
        <translation> cannot be written.</translation>
    </message>
    <message>
        <source>Uložiť ako PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>Konstanty pro výpočet A, NVA a NDA</source>
        <translation>Constants for calculating A, decision threshold and detection limit</translation>
    </message>
    <message>
        <source>&amp;Uložit</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Zavřít</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Hodnota Uc = </source>
        <translation>Value Uc = </translation>
    </message>
    <message>
        <source>Dotaz</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Chyba</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Pozor</source>
        <translation>Caution</translation>
    </message>
    <message>
        <source>Vzorka</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>Komora</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>Popis</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Impulzy vzorky</source>
        <translation>Sample counts</translation>
    </message>
    <message>
        <source>Impulzy pozadia</source>
        <translation>Background counts</translation>
    </message>
    <message>
        <source>Objem</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Faktor</source>
        <translation>Factor</translation>
    </message>
    <message>
        <source>Pravdepodobnosti</source>
        <translation>Probabilities</translation>
    </message>
    <message>
        <source>Kvantily</source>
        <translation>Quantiles</translation>
    </message>
    <message>
        <source>Interval pokrytia</source>
        <translation>Coverage interval</translation>
    </message>
    <message>
        <source>objem</source>
        <translation>volume</translation>
    </message>
    <message>
        <source>konštanta</source>
        <translation>constant</translation>
    </message>
    <message>
        <source>dátum</source>
        <translation>date</translation>
    </message>
    <message>
        <source>doba cirkulácie</source>
        <translation>circulation time</translation>
    </message>
    <message>
        <source>početnosť</source>
        <translation>count rate</translation>
    </message>
    <message>
        <source>nie je dátum</source>
        <translation>is not a date</translation>
    </message>
    <message>
        <source>je mimo rozsahu vzorky (%1).</source>
        <translation>is outside what a sample can be (%1).</translation>
    </message>
    <message>
        <source>od %1 do %2 %3</source>
        <translation>%1 to %2 %3</translation>
    </message>
    <message>
        <source>najviac %1 Imp/s</source>
        <translation>at most %1 cps</translation>
    </message>
    <message>
        <source>Tieto hodnoty sú mimo rozsahu, aký môže mať vzorka; výsledky sa z nich vypočítali:</source>
        <translation>These values are outside what a sample can be; the results were computed from them:</translation>
    </message>
    <message>
        <source>Trasa / riadok</source>
        <translation>Route / row</translation>
    </message>
    <message>
        <source>sk</source>
        <comment>the code of the windows&apos; language</comment>
        <translation>en</translation>
    </message>
    <message>
        <source>neexistuje (k²·u_rel(w)² ≥ 1)</source>
        <translation>does not exist (k²·u_rel(w)² ≥ 1)</translation>
    </message>
    <message>
        <source> [1/Bq.s]</source>
        <translation> [1/(Bq·s)]</translation>
    </message>
    <message>
        <source>1/(Bq.s)</source>
        <translation>1/(Bq·s)</translation>
    </message>
    <message>
        <source>Bq.s/l</source>
        <translation>Bq·s/l</translation>
    </message>
    <message>
        <source>1-b</source>
        <translation>1−β</translation>
    </message>
    <message>
        <source>1-a</source>
        <translation>1−α</translation>
    </message>
    <message>
        <source>u</source>
        <translation>k</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>k_1-α = Φ⁻¹(1-α), k_1-β</source>
        <translation>k_{1−α} = Φ⁻¹(1−α), k_{1−β}</translation>
    </message>
    <message>
        <source>Vzorka</source>
        <comment>sample number</comment>
        <translation>Sample no.</translation>
    </message>
</context>
<context>
    <name>Chambers</name>
    <message>
        <source>p: </source>
        <translation>b: </translation>
    </message>
    <message>
        <source>ú: </source>
        <translation>e: </translation>
    </message>
    <message>
        <source>  základ</source>
        <translation>  baseline</translation>
    </message>
    <message>
        <source>Základ nie je zadaný: hranice zatiaľ neexistujú.</source>
        <translation>No baseline is set: there are no limits yet.</translation>
    </message>
    <message>
        <source>Základ (záznamy %1 až %2) má %3 záznamov, menej ako %4: hranice zatiaľ neexistujú.</source>
        <translation>The baseline (records %1 to %2) has %3 records, fewer than %4: there are no limits yet.</translation>
    </message>
    <message>
        <source>Základ: záznamy %1 až %2 (%3 záznamov)</source>
        <translation>Baseline: records %1 to %2 (%3 records)</translation>
    </message>
    <message>
        <source>Stredná čiara %1, σ %2</source>
        <translation>Centre line %1, σ %2</translation>
    </message>
    <message>
        <source>Výstražné hranice (±2σ) %1 … %2, regulačné hranice (±3σ) %3 … %4</source>
        <translation>Warning limits (±2σ) %1 … %2, control limits (±3σ) %3 … %4</translation>
    </message>
    <message>
        <source>Posledný záznam: </source>
        <translation>Last record: </translation>
    </message>
    <message>
        <source><byte value="xd"/>Tieto riadky sa pri uložení vynechajú. Pokračovať?</source>
        <translation><byte value="xd"/>These lines are left out when saving. Continue?</translation>
    </message>
    <message>
        <source>kontrola.cfg nebol zmenený</source>
        <translation>kontrola.cfg was not changed</translation>
    </message>
    <message>
        <source>Názov komory „%1“ nemožno zapísať do kontrola.cfg.</source>
        <translation>The chamber name “%1” cannot be written to kontrola.cfg.</translation>
    </message>
    <message>
        <source>Prvý záznam základu musí byť aspoň 1 a posledný nie pred prvým.</source>
        <translation>The first record of the baseline must be at least 1 and the last not before the first.</translation>
    </message>
    <message>
        <source> č</source>
        <translation> no.</translation>
    </message>
    <message>
        <source>Číslo komory</source>
        <translation>Chamber number</translation>
    </message>
    <message>
        <source>Pozadí/t [Imp/s]</source>
        <translation>Background/t [cps]</translation>
    </message>
    <message>
        <source>Účinnost [1/(Bq.s)]</source>
        <translation>Efficiency [1/(Bq·s)]</translation>
    </message>
    <message>
        <source>Datum stanovení</source>
        <translation>Date determined</translation>
    </message>
    <message>
        <source>Zoznam používaných komôr</source>
        <translation>Chambers in use</translation>
    </message>
    <message>
        <source>Volba počtu komor</source>
        <translation>Number of chambers</translation>
    </message>
    <message>
        <source>Počet komor</source>
        <translation>Number of chambers</translation>
    </message>
    <message>
        <source>Pozor, počet komor musí být větší neŽ 0</source>
        <translation>Caution, the number of chambers must be greater than 0</translation>
    </message>
    <message>
        <source>Pozor, počet komor může být nejvýše 32767</source>
        <translation>Caution, the number of chambers can be at most 32767</translation>
    </message>
    <message>
        <source>Upozornění</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Hodnoty účinnosti : </source>
        <translation>Efficiency values: </translation>
    </message>
    <message>
        <source>Chybná hodnota %1 v řádku %2 : %3</source>
        <translation>Wrong value %1 in row %2: %3</translation>
    </message>
    <message>
        <source>Komora v riadku %1 nemá číslo. Vyplňte stĺpec &quot;Číslo komory&quot; alebo riadok zrušte tlačidlom &quot;Zrušiť&quot;. Nič nebolo uložené.</source>
        <translation>The chamber in row %1 has no number. Fill in the column &quot;Chamber number&quot; or remove the row with the &quot;Remove&quot; button. Nothing was saved.</translation>
    </message>
    <message>
        <source>Soubor </source>
        <translation>File </translation>
    </message>
    <message>
        <source> nelze načíst !</source>
        <translation> cannot be read!</translation>
    </message>
    <message>
        <source>&amp;Počet</source>
        <translation>&amp;Number</translation>
    </message>
    <message>
        <source>&amp;Zrušiť</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>&amp;Zavrieť</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>pozadí</source>
        <translation>background</translation>
    </message>
    <message>
        <source>doby pozadí</source>
        <translation>background times</translation>
    </message>
    <message>
        <source>účinnosti</source>
        <translation>efficiency</translation>
    </message>
    <message>
        <source>Regulačný diagram</source>
        <translation>Control chart</translation>
    </message>
    <message>
        <source>Nejsou definovány žádné komory...</source>
        <translation>No chambers are defined...</translation>
    </message>
    <message>
        <source>Komory nie je možné uložiť do súboru %1 (%2).</source>
        <translation>The chambers cannot be saved to the file %1 (%2).</translation>
    </message>
    <message>
        <source>Komora č. %1 nemá číslo. Doplňte ho alebo komoru zrušte v okne &quot;Zoznam používaných komôr&quot;. Nič nebolo uložené.</source>
        <translation>Chamber no. %1 has no number. Fill it in or remove the chamber in the window &quot;Chambers in use&quot;. Nothing was saved.</translation>
    </message>
    <message>
        <source>Súbor %1 nie je možné vytvoriť (%2).</source>
        <translation>The file %1 cannot be created (%2).</translation>
    </message>
    <message>
        <source>„%1“ nemá tvar NÁZOV;efficiency|background;PRVÝ;POSLEDNÝ</source>
        <translation>“%1” is not of the form NAME;efficiency|background;FIRST;LAST</translation>
    </message>
    <message>
        <source>chýba názov komory</source>
        <translation>the chamber name is missing</translation>
    </message>
    <message>
        <source>čísla záznamov musia byť celé čísla od 1</source>
        <translation>record numbers must be whole numbers from 1</translation>
    </message>
    <message>
        <source>posledný záznam %1 je pred prvým %2</source>
        <translation>the last record %1 is before the first %2</translation>
    </message>
    <message>
        <source>komora %1 (%2) je zadaná viackrát</source>
        <translation>chamber %1 (%2) is given more than once</translation>
    </message>
    <message>
        <source>účinnosť [1/Bq.s]</source>
        <translation>efficiency [1/(Bq·s)]</translation>
    </message>
    <message>
        <source>Regulačný diagram : </source>
        <translation>Control chart: </translation>
    </message>
    <message>
        <source>Zmraziť základ</source>
        <translation>Freeze the baseline</translation>
    </message>
    <message>
        <source>Zrušiť základ</source>
        <translation>Remove the baseline</translation>
    </message>
    <message>
        <source>Základ: prvý záznam</source>
        <translation>Baseline: first record</translation>
    </message>
    <message>
        <source>posledný záznam</source>
        <translation>last record</translation>
    </message>
    <message>
        <source>záznam</source>
        <translation>record</translation>
    </message>
    <message>
        <source>Súbor %1 je poškodený: %2.</source>
        <translation>The file %1 is damaged: %2.</translation>
    </message>
    <message>
        <source>Súbor %1 nie je možné prečítať (%2).</source>
        <translation>The file %1 cannot be read (%2).</translation>
    </message>
    <message>
        <source>Záznam nie je možné uložiť do súboru %1 (%2).</source>
        <translation>The record cannot be saved to the file %1 (%2).</translation>
    </message>
    <message>
        <source>počet záznamov %1 je záporný</source>
        <translation>the record count %1 is negative</translation>
    </message>
    <message>
        <source>počet záznamov je neúplný</source>
        <translation>the record count is incomplete</translation>
    </message>
    <message>
        <source>uvádza %1 záznamov, obsahuje však len %2</source>
        <translation>states %1 records but holds only %2</translation>
    </message>
    <message>
        <source>koniec súboru</source>
        <translation>end of file</translation>
    </message>
    <message>
        <source>súbor je poškodený: </source>
        <translation>the file is damaged: </translation>
    </message>
    <message>
        <source>Komora bez mena nemá súbor záznamov. Nič nebolo zapísané.</source>
        <translation>A chamber without a name has no record file. Nothing was written.</translation>
    </message>
    <message>
        <source>Etalon</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Číslo</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Ref. datum</source>
        <translation>Ref. date</translation>
    </message>
    <message>
        <source>Aktivita [kBq]</source>
        <translation>Activity [kBq]</translation>
    </message>
    <message>
        <source>Účinnosť [1/(Bq.s)]</source>
        <translation>Efficiency [1/(Bq·s)]</translation>
    </message>
    <message>
        <source>Dĺžka plata [V]</source>
        <translation>Plateau length [V]</translation>
    </message>
    <message>
        <source>Rel.stúp.[%]</source>
        <translation>Rel. slope [%]</translation>
    </message>
    <message>
        <source>Číslo kanála nesmie byť väčšie ako %1.</source>
        <translation>The channel number must not be greater than %1.</translation>
    </message>
    <message>
        <source>Heslo je nesprávne zadané.</source>
        <translation>The password is wrong.</translation>
    </message>
    <message>
        <source>Od:</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>Do:</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>[kanál]</source>
        <translation>[channel]</translation>
    </message>
    <message>
        <source>vyjadrenie výsledkov ( NDA )</source>
        <translation>expression of results (detection limit)</translation>
    </message>
    <message>
        <source>Heslo pre servis :</source>
        <translation>Service password:</translation>
    </message>
    <message>
        <source>Súbor výsledkov:</source>
        <translation>Results file:</translation>
    </message>
    <message>
        <source>Parametre na stanovenie pracovného bodu</source>
        <translation>Parameters for determining the working point</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Pozor</source>
        <translation>Caution</translation>
    </message>
    <message>
        <source>Opravdu chcete odstranit vybranou komoru ?</source>
        <translation>Do you really want to remove the selected chamber?</translation>
    </message>
    <message>
        <source>Hodnoty pozadi : </source>
        <translation>Background values: </translation>
    </message>
    <message>
        <source>Pozor...</source>
        <translation>Caution...</translation>
    </message>
    <message>
        <source>Kontrola</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Servis na meranie</source>
        <translation>Measurement service</translation>
    </message>
    <message>
        <source>pozadie [Imp/s]</source>
        <translation>background [cps]</translation>
    </message>
    <message>
        <source>&amp;Servis</source>
        <translation>&amp;Service</translation>
    </message>
    <message>
        <source>&amp;Komory</source>
        <translation>C&amp;hambers</translation>
    </message>
    <message>
        <source>Dotaz</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Hodnoty komory %1 sa medzitým uložili inde.

Uložené: %2
V tomto zozname: %3

Ponechať hodnoty z tohto zoznamu?
Áno: uložia sa hodnoty zo zoznamu. Nie: ostanú uložené hodnoty. Zrušiť: nič sa neuloží.</source>
        <translation>The values of chamber %1 were saved elsewhere meanwhile.

Saved: %2
In this list: %3

Keep the values of this list?
Yes: the values of the list are saved. No: the saved values stay. Cancel: nothing is saved.</translation>
    </message>
    <message>
        <source>Zoznam komôr medzitým uložilo iné okno s inými komorami (počet, poradie alebo čísla komôr).

Uložiť zoznam z tohto okna namiesto neho?
Áno: uloží sa tento zoznam. Nie: zmeny v tomto okne sa zahodia a zoznam ukáže uložené komory.</source>
        <translation>Another window saved the chamber list meanwhile with other chambers (number, order or chamber numbers).

Save the list of this window instead?
Yes: this list is saved. No: the changes in this window are dropped and the list shows the saved chambers.</translation>
    </message>
    <message>
        <source>&amp;Data U</source>
        <translation>&amp;Data E</translation>
    </message>
    <message>
        <source>&amp;Data P</source>
        <translation>Data &amp;B</translation>
    </message>
    <message>
        <source>v poriadku</source>
        <translation>in control</translation>
    </message>
    <message>
        <source>varovanie</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>mimo kontroly</source>
        <translation>out of control</translation>
    </message>
    <message>
        <source>Trasa %1</source>
        <translation>Route %1</translation>
    </message>
    <message>
        <source>%1, riadok %2: </source>
        <translation>%1, line %2: </translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>Jazyk / Language</source>
        <translation>Jazyk / Language</translation>
    </message>
    <message>
        <source>RS232</source>
        <translation>RS232</translation>
    </message>
    <message>
        <source>&amp;Komunikácia</source>
        <translation>&amp;Communication</translation>
    </message>
    <message>
        <source>Štart merania</source>
        <translation>Start measurement</translation>
    </message>
    <message>
        <source>Stop merania</source>
        <translation>Stop measurement</translation>
    </message>
    <message>
        <source>Prenos dát</source>
        <translation>Data transfer</translation>
    </message>
    <message>
        <source>Nastavenie VN</source>
        <translation>Set HV</translation>
    </message>
    <message>
        <source>Čas merania</source>
        <translation>Measuring time</translation>
    </message>
    <message>
        <source>Nastavenie</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>&amp;Nastavenia</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>Trasa &amp;1</source>
        <translation>Route &amp;1</translation>
    </message>
    <message>
        <source>Trasa &amp;2</source>
        <translation>Route &amp;2</translation>
    </message>
    <message>
        <source>Usporiadať vedľa seba</source>
        <translation>Tile side by side</translation>
    </message>
    <message>
        <source>Usporiadať pod seba</source>
        <translation>Tile one under another</translation>
    </message>
    <message>
        <source>Analýza</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>&amp;Štatistika</source>
        <translation>S&amp;tatistics</translation>
    </message>
    <message>
        <source>ISO 11929</source>
        <translation>ISO 11929</translation>
    </message>
    <message>
        <source>Tlač</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>&amp;Tlač výsledkov</source>
        <translation>&amp;Print results</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>&amp;Export do MS Excel</source>
        <translation>&amp;Export to MS Excel</translation>
    </message>
    <message>
        <source>S&amp;pektrá</source>
        <translation>S&amp;pectra</translation>
    </message>
    <message>
        <source>Nulovanie spektier</source>
        <translation>Clear spectra</translation>
    </message>
    <message>
        <source>Načítanie spektier</source>
        <translation>Load spectra</translation>
    </message>
    <message>
        <source>Uloženie spektier</source>
        <translation>Save spectra</translation>
    </message>
    <message>
        <source>ŠTART</source>
        <translation>START</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>PRB</source>
        <translation>PLT</translation>
    </message>
    <message>
        <source>Pracovné body</source>
        <translation>Working points</translation>
    </message>
    <message>
        <source>&amp;Systém</source>
        <translation>&amp;System</translation>
    </message>
    <message>
        <source>&amp;Data</source>
        <translation>&amp;Data</translation>
    </message>
    <message>
        <source>&amp;Meranie aktivity</source>
        <translation>&amp;Activity measurement</translation>
    </message>
    <message>
        <source>&amp;Okná</source>
        <translation>&amp;Windows</translation>
    </message>
    <message>
        <source>Nový</source>
        <translation>New</translation>
    </message>
    <message>
        <source>&amp;Nový</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Ulož</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>&amp;Uložiť</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Načítaj</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>&amp;Načítať</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <source>&amp;Voĺba tlačiarne</source>
        <translation>Printer set&amp;up</translation>
    </message>
    <message>
        <source>&amp;Servis</source>
        <translation>&amp;Service</translation>
    </message>
    <message>
        <source>&amp;Ukončenie programu</source>
        <translation>&amp;Exit program</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>TRASA 1</source>
        <translation>ROUTE 1</translation>
    </message>
    <message>
        <source>TRASA 2</source>
        <translation>ROUTE 2</translation>
    </message>
    <message>
        <source>O programe</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Príručka</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>&amp;Denník zmien</source>
        <translation>Change &amp;journal</translation>
    </message>
    <message>
        <source>&amp;Register výsledkov</source>
        <translation>Results &amp;register</translation>
    </message>
    <message>
        <source>&amp;Príjem vzoriek</source>
        <translation>Sample re&amp;ception</translation>
    </message>
    <message>
        <source>Per&amp;sonál</source>
        <translation>Pers&amp;onnel</translation>
    </message>
    <message>
        <source>Prot&amp;okoly</source>
        <translation>&amp;Test reports</translation>
    </message>
</context>
<context>
    <name>Core</name>
    <message>
        <source>O programe</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Laboratórny program na meranie rádioaktivity vo vode</source>
        <translation>Laboratory program for measuring radioactivity in water</translation>
    </message>
    <message>
        <source>Priečinok programu: </source>
        <translation>Program folder: </translation>
    </message>
    <message>
        <source>Upozornenie: tento program je chránený autorským právom. Neoprávnené kopírovanie a šírenie je zakázané.</source>
        <translation>Notice: this program is protected by copyright. Unauthorised copying and distribution are prohibited.</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source> už beží!</source>
        <translation> is already running!</translation>
    </message>
    <message>
        <source>Pretečenie</source>
        <translation>Overflow</translation>
    </message>
    <message>
        <source>Nesúlad typov</source>
        <translation>Type mismatch</translation>
    </message>
    <message>
        <source>Neplatné volanie procedúry alebo argument</source>
        <translation>Invalid procedure call or argument</translation>
    </message>
    <message>
        <source>nie je číslo</source>
        <translation>is not a number</translation>
    </message>
    <message>
        <source>nie je celé číslo</source>
        <translation>is not a whole number</translation>
    </message>
    <message>
        <source>nie je kladné číslo</source>
        <translation>is not a positive number</translation>
    </message>
    <message>
        <source> Nič nebolo zapísané.</source>
        <translation> Nothing was written.</translation>
    </message>
    <message>
        <source>Názov súboru je prázdny.</source>
        <translation>The file name is empty.</translation>
    </message>
    <message>
        <source>Názov &quot;%1&quot; nemožno použiť ako názov súboru: obsahuje znak / alebo \.</source>
        <translation>The name &quot;%1&quot; cannot be used as a file name: it contains the character / or \.</translation>
    </message>
    <message>
        <source>Názov &quot;%1&quot; nemožno použiť ako názov súboru: &quot;.&quot; a &quot;..&quot; označujú priečinky.</source>
        <translation>The name &quot;%1&quot; cannot be used as a file name: &quot;.&quot; and &quot;..&quot; denote folders.</translation>
    </message>
    <message>
        <source>Názov &quot;%1&quot; nemožno použiť ako názov súboru: obsahuje riadiaci znak (zobrazený ako ?).</source>
        <translation>The name &quot;%1&quot; cannot be used as a file name: it contains a control character (shown as a question mark).</translation>
    </message>
    <message>
        <source>Názov &quot;%1&quot; nemožno použiť ako názov súboru: je príliš dlhý (názov súboru aj s príponou smie mať najviac %2 bajtov).</source>
        <translation>The name &quot;%1&quot; cannot be used as a file name: it is too long (the file name with its extension may have at most %2 bytes).</translation>
    </message>
    <message>
        <source>Zadaj heslo pre servisnú prácu</source>
        <translation>Enter the password for service work</translation>
    </message>
    <message>
        <source>&amp;Zavrieť</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Nastala chyba pri čítaní/zápise do súboru </source>
        <translation>An error occurred reading/writing the file </translation>
    </message>
    <message>
        <source>Nastavenie uložené do </source>
        <translation>Settings saved to </translation>
    </message>
    <message>
        <source>Nastavenie prečítané z </source>
        <translation>Settings read from </translation>
    </message>
    <message>
        <source>Prajete si ukončiť program ?</source>
        <translation>Do you want to exit the program?</translation>
    </message>
    <message>
        <source>Dotaz</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Chyba</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Verze: %1.%2.%3</source>
        <translation>Version: %1.%2.%3</translation>
    </message>
    <message>
        <source>Delenie nulou</source>
        <translation>Division by zero</translation>
    </message>
    <message>
        <source>HESLO</source>
        <translation>PASSWORD</translation>
    </message>
    <message>
        <source>je mimo rozsahu</source>
        <translation>is out of range</translation>
    </message>
    <message>
        <source>je kratší ako 1 s</source>
        <translation>is shorter than 1 s</translation>
    </message>
</context>
<context>
    <name>Device</name>
    <message>
        <source>Synchronizácia komunikácie</source>
        <translation>Synchronising communication</translation>
    </message>
    <message>
        <source>Nastavenie VN na trase č. %1</source>
        <translation>Setting HV on route no. %1</translation>
    </message>
    <message>
        <source>Nastavenie času merania t=</source>
        <translation>Setting the measuring time t=</translation>
    </message>
    <message>
        <source>Štart merania</source>
        <translation>Start measurement</translation>
    </message>
    <message>
        <source>Prenos dát do PC</source>
        <translation>Data transfer to PC</translation>
    </message>
    <message>
        <source> čakanie na odpoveď (pokus:</source>
        <translation> waiting for a reply (attempt:</translation>
    </message>
    <message>
        <source>Neprišla žiadna odpoveď</source>
        <translation>No reply came</translation>
    </message>
    <message>
        <source>Napätie na TRASE č.%1 nastavené.</source>
        <translation>Voltage on ROUTE no.%1 set.</translation>
    </message>
    <message>
        <source>Čas merania v MCA nastavený.</source>
        <translation>Measuring time set in the MCA.</translation>
    </message>
    <message>
        <source>Meranie bolo ukončené príkazom STOP. (Dáta Ok!)</source>
        <translation>The measurement was ended by the STOP command. (Data OK!)</translation>
    </message>
    <message>
        <source>Dáta boli prenesené.</source>
        <translation>The data were transferred.</translation>
    </message>
    <message>
        <source>Meranie je naštartované.</source>
        <translation>The measurement has started.</translation>
    </message>
    <message>
        <source>TRASA 1 pozícia:</source>
        <translation>ROUTE 1 position:</translation>
    </message>
    <message>
        <source> , TRASA 2 pozícia:</source>
        <translation> , ROUTE 2 position:</translation>
    </message>
    <message>
        <source> , Prebieha meranie č.:</source>
        <translation> , Measurement in progress no.:</translation>
    </message>
    <message>
        <source>, Prebieha meranie č.:</source>
        <translation>, Measurement in progress no.:</translation>
    </message>
    <message>
        <source>, zostávajúci čas:</source>
        <translation>, time left:</translation>
    </message>
    <message>
        <source> , meranie ukončené.</source>
        <translation> , measurement ended.</translation>
    </message>
    <message>
        <source>Meranie bolo ukončené...</source>
        <translation>The measurement has ended...</translation>
    </message>
    <message>
        <source>POZOR, KV7310 neukončil meranie, bolo ukončené programom !</source>
        <translation>CAUTION, the KV7310 did not end the measurement; the program ended it!</translation>
    </message>
    <message>
        <source>Meranie bolo ukončené príkazom STOP...</source>
        <translation>The measurement was ended by the STOP command...</translation>
    </message>
    <message>
        <source>Meranie bolo ukončené, dáta prenesená.</source>
        <translation>The measurement has ended, data transferred.</translation>
    </message>
    <message>
        <source>Nastala chyba pri komunikácii s MCA...</source>
        <translation>An error occurred in the communication with the MCA...</translation>
    </message>
    <message>
        <source>PC-MCA (štart)</source>
        <translation>PC-MCA (start)</translation>
    </message>
    <message>
        <source>PC-MCA (komunikácia - príkaz č.:</source>
        <translation>PC-MCA (communication - command no.:</translation>
    </message>
    <message>
        <source>Kontrola komunikácie s MCA</source>
        <translation>Checking the communication with the MCA</translation>
    </message>
    <message>
        <source>Prišla odpoveď...</source>
        <translation>A reply came...</translation>
    </message>
    <message>
        <source>Nepřišla odpověď...</source>
        <translation>No reply came...</translation>
    </message>
    <message>
        <source>Komunikácia s MCA nenaviazaná.</source>
        <translation>Communication with the MCA not established.</translation>
    </message>
    <message>
        <source>Chyba komunikácie</source>
        <translation>Communication error</translation>
    </message>
    <message>
        <source>Nastavenie komunikácie</source>
        <translation>Communication settings</translation>
    </message>
    <message>
        <source>Rýchlosť:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>Dátové bity:</source>
        <translation>Data bits:</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Zavrieť</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Nemáte oprávnenie otvoriť zariadenie %1. Pridajte svojho používateľa do skupiny %2, ktorá zariadenie vlastní (sudo adduser $USER %2), potom sa odhláste a znova prihláste.</source>
        <translation>You are not allowed to open the device %1. Add your user to the group %2, which owns the device (sudo adduser $USER %2), then log out and log in again.</translation>
    </message>
    <message>
        <source>Vysoké napětí [V]</source>
        <translation>High voltage [V]</translation>
    </message>
    <message>
        <source>VN trasy č.1</source>
        <translation>HV of route no.1</translation>
    </message>
    <message>
        <source>VN trasy č.2</source>
        <translation>HV of route no.2</translation>
    </message>
    <message>
        <source>čas měření [s]</source>
        <translation>measuring time [s]</translation>
    </message>
    <message>
        <source>Čas merania</source>
        <translation>Measuring time</translation>
    </message>
    <message>
        <source>Stop merania</source>
        <translation>Stop measurement</translation>
    </message>
    <message>
        <source>Chyba</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Parita:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>Stop bity:</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>PC-MCA (prenos)</source>
        <translation>PC-MCA (transfer)</translation>
    </message>
</context>
<context>
    <name>Manual</name>
    <message>
        <source>Príručka</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>sk</source>
        <comment>the language code of the manual that matches these windows: sk or en</comment>
        <translation>en</translation>
    </message>
    <message>
        <source>Príručka nie je nainštalovaná. Hľadaná bola v:<byte value="xd"/>%1</source>
        <translation>The manual is not installed. It was looked for in:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Príručku sa nepodarilo otvoriť: pracovná plocha nemá program na súbor<byte value="xd"/>%1</source>
        <translation>The manual could not be opened: the desktop has no program for the file<byte value="xd"/>%1</translation>
    </message>
</context>
<context>
    <name>Measurement</name>
    <message>
        <source>Zadaj meno súboru, do ktorého sa budú ukladať výsledky</source>
        <translation>Enter the name of the file the results will be saved to</translation>
    </message>
    <message>
        <source>Meno súboru</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Súbor s týmto menom už existuje. Chcete ho prepísať ?</source>
        <translation>A file with this name already exists. Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Vykonávané riadky</source>
        <translation>Rows to measure</translation>
    </message>
    <message>
        <source>Št&amp;art merania</source>
        <translation>St&amp;art measurement</translation>
    </message>
    <message>
        <source>&amp;Zavrieť</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Chyba zadání parametrů měření na trase č.</source>
        <translation>Error in the measurement parameters on route no.</translation>
    </message>
    <message>
        <source>Chyba zadania parametrov merania na trase č.</source>
        <translation>Error in the measurement parameters on route no.</translation>
    </message>
    <message>
        <source>CHYBA  Nezadané údaje pro měření !</source>
        <translation>ERROR  No data entered for the measurement!</translation>
    </message>
    <message>
        <source>CHYBA  Nezadané údaje pre meranie!</source>
        <translation>ERROR  No data entered for the measurement!</translation>
    </message>
    <message>
        <source>CHYBA  Nezadané údaje pre meranie !</source>
        <translation>ERROR  No data entered for the measurement!</translation>
    </message>
    <message>
        <source>Čas pro měření kontroly pracovního bodu nezadán!</source>
        <translation>No time entered for the working point check!</translation>
    </message>
    <message>
        <source>Čas na meranie kontroly pracovného bodu nezadaný !</source>
        <translation>No time entered for the working point check!</translation>
    </message>
    <message>
        <source>Nezadána komora !</source>
        <translation>No chamber entered!</translation>
    </message>
    <message>
        <source>Nezadaná komora !</source>
        <translation>No chamber entered!</translation>
    </message>
    <message>
        <source>Počet opakovaní je maximálne 3 x !</source>
        <translation>At most 3 repetitions are allowed!</translation>
    </message>
    <message>
        <source>Počet opakovaní je maximálně 3 x !</source>
        <translation>At most 3 repetitions are allowed!</translation>
    </message>
    <message>
        <source>Pozor, pri trasách je zadaný rozdielny čas merania.</source>
        <translation>Caution, the routes have different measuring times.</translation>
    </message>
    <message>
        <source>Pozor, pri trasách je zadaný rozdielny počet opakovaní.</source>
        <translation>Caution, the routes have different numbers of repetitions.</translation>
    </message>
    <message>
        <source>Chcete uložit hodnotu pozadí pro komoru č.:</source>
        <translation>Do you want to save the background value for chamber no.:</translation>
    </message>
    <message>
        <source>Chcete uložit hodnotu pozadia pre komoru č.:</source>
        <translation>Do you want to save the background value for chamber no.:</translation>
    </message>
    <message>
        <source>Chcete uložiť hodnotu pozadia pre komoru č.:</source>
        <translation>Do you want to save the background value for chamber no.:</translation>
    </message>
    <message>
        <source>Pozor ...</source>
        <translation>Caution ...</translation>
    </message>
    <message>
        <source>Pozor</source>
        <translation>Caution</translation>
    </message>
    <message>
        <source>Upozornenie</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Dotaz</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Chyba</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>TRASA 2</source>
        <translation>ROUTE 2</translation>
    </message>
    <message>
        <source>TRASA 1</source>
        <translation>ROUTE 1</translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>č.</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Kód</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>č.v.</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>Trasa č.%1</source>
        <translation>Route no.%1</translation>
    </message>
    <message>
        <source>tlačiareň sa nedá otvoriť</source>
        <translation>the printer cannot be opened</translation>
    </message>
    <message>
        <source>ďalšia strana sa nedá začať</source>
        <translation>the next page cannot be started</translation>
    </message>
    <message>
        <source>tlač sa nedá dokončiť</source>
        <translation>printing cannot be finished</translation>
    </message>
    <message>
        <source>tlačiareň hlási chybu</source>
        <translation>the printer reports an error</translation>
    </message>
    <message>
        <source>Tlač výsledkov</source>
        <translation>Print results</translation>
    </message>
    <message>
        <source>Tlač výsledkov meraní</source>
        <translation>Printing the measurement results</translation>
    </message>
    <message>
        <source>&amp;Zavrieť</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Výsledky jsou vytištěny.</source>
        <translation>The results have been printed.</translation>
    </message>
    <message>
        <source>Výsledky sa nepodarilo vytlačiť.
(%1)</source>
        <translation>The results could not be printed.
(%1)</translation>
    </message>
    <message>
        <source>Voľba tlačiarne</source>
        <translation>Printer setup</translation>
    </message>
    <message>
        <source>Pozor</source>
        <translation>Caution</translation>
    </message>
    <message>
        <source>Upozornenie</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Súbor %1 nie je čitateľný súbor výsledkov: %2. Tabuľky trás zostali bez zmeny.</source>
        <translation>The file %1 is not a readable results file: %2. The route tables were left unchanged.</translation>
    </message>
    <message>
        <source>Súbor výsledkov %1 sa nepodarilo otvoriť (%2). Tabuľky trás zostali bez zmeny.</source>
        <translation>The results file %1 could not be opened (%2). The route tables were left unchanged.</translation>
    </message>
    <message>
        <source>Súbor výsledkov %1 sa nepodarilo uložiť (%2). Údaje v tabuľkách trás zostávajú.</source>
        <translation>The results file %1 could not be saved (%2). The data stay in the route tables.</translation>
    </message>
    <message>
        <source>súbor iného programu sa nenačítal</source>
        <translation>a file of another program was not loaded</translation>
    </message>
    <message>
        <source>Súbor výsledkov patrí programu %1. Chcete ho napriek tomu načítať ?</source>
        <translation>The results file belongs to the program %1. Do you want to load it anyway?</translation>
    </message>
    <message>
        <source>súbor končí predčasne, chýba riadok %1</source>
        <translation>the file ends early, line %1 is missing</translation>
    </message>
    <message>
        <source>počet riadkov „%1“ nie je číslo od 1 do %2</source>
        <translation>the row count “%1” is not a number from 1 to %2</translation>
    </message>
    <message>
        <source>riadok %1 má %2 buniek namiesto %3</source>
        <translation>line %1 has %2 cells instead of %3</translation>
    </message>
    <message>
        <source>Export výsledkov meraní</source>
        <translation>Export of measurement results</translation>
    </message>
    <message>
        <source>Zošit programu Excel (*.xlsx)|*.xlsx|CSV (*.csv)|*.csv</source>
        <translation>Excel workbook (*.xlsx)|*.xlsx|CSV (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>Nastala chyba pri transporte dát do MS Excel.
(%1: %2)</source>
        <translation>An error occurred transferring the data to MS Excel.
(%1: %2)</translation>
    </message>
    <message>
        <source>Exportované do %1: %2</source>
        <translation>Exported to %1: %2</translation>
    </message>
    <message>
        <source>Súbor sa nedá otvoriť</source>
        <translation>The file cannot be opened</translation>
    </message>
    <message>
        <source>Súbory sa nedajú otvoriť</source>
        <translation>The files cannot be opened</translation>
    </message>
    <message>
        <source>: v systéme nie je predvolený program pre tento typ súboru.</source>
        <translation>: the system has no default program for this type of file.</translation>
    </message>
    <message>
        <source>Súbor s týmto menom už existuje. Chcete ho prepísať?</source>
        <translation>A file with this name already exists. Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Pozor ...</source>
        <translation>Caution ...</translation>
    </message>
    <message>
        <source>Trasa &amp;1</source>
        <translation>Route &amp;1</translation>
    </message>
    <message>
        <source>Trasa &amp;2</source>
        <translation>Route &amp;2</translation>
    </message>
    <message>
        <source>&amp;Trasa 1 a 2</source>
        <translation>&amp;Routes 1 and 2</translation>
    </message>
    <message>
        <source>%1, trasa %2, riadok %3, %4: %5</source>
        <translation>%1, route %2, row %3, %4: %5</translation>
    </message>
    <message>
        <source>Záznamy: dátum, ktorý kalendár nemá, riadok je v registri bez dátumu: %1</source>
        <translation>Records: a date the calendar does not have; the row is in the register without a date: %1</translation>
    </message>
    <message>
        <source> (a ďalšie: %1)</source>
        <translation> (and %1 more)</translation>
    </message>
    <message>
        <source>Obnoviť neuložené tabuľky z %1?</source>
        <translation>Restore the unsaved tables from %1?</translation>
    </message>
    <message>
        <source>Dotaz</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Neuložené tabuľky zostali v súbore %1.</source>
        <translation>The unsaved tables were kept in the file %1.</translation>
    </message>
    <message>
        <source>Neuložené tabuľky sa nepodarilo obnoviť (%1). Zostali v súbore %2.</source>
        <translation>The unsaved tables could not be restored (%1). They were kept in the file %2.</translation>
    </message>
    <message>
        <source>Komora</source>
        <comment>printed header</comment>
        <translation>Chamb.</translation>
    </message>
    <message>
        <source>Účinnosť [1/Bq.s]</source>
        <comment>printed header</comment>
        <translation>Eff. [1/(Bq·s)]</translation>
    </message>
    <message>
        <source>Účinnosť[1/Bq.s]</source>
        <comment>printed header</comment>
        <translation>Eff. [1/(Bq·s)]</translation>
    </message>
    <message>
        <source>Koniec deemanácie</source>
        <comment>printed header</comment>
        <translation>De-emanation end</translation>
    </message>
    <message>
        <source>Aktivita 222Rn [Bq/l]</source>
        <comment>printed header</comment>
        <translation>222Rn [Bq/l]</translation>
    </message>
    <message>
        <source>Aktivita Rn222 [Bq/l]</source>
        <comment>printed header</comment>
        <translation>222Rn [Bq/l]</translation>
    </message>
    <message>
        <source>Aktivita 226Ra [Bq/l]</source>
        <comment>printed header</comment>
        <translation>226Ra [Bq/l]</translation>
    </message>
    <message>
        <source>Aktivita Ra226 [Bq/l]</source>
        <comment>printed header</comment>
        <translation>226Ra [Bq/l]</translation>
    </message>
    <message>
        <source>Štítok sa nedá zapísať do %1: %2</source>
        <translation>The label cannot be written to %1: %2</translation>
    </message>
    <message>
        <source>Tlač štítkov</source>
        <translation>Print labels</translation>
    </message>
    <message>
        <source>Štítok sa zapisuje do súboru .pdf alebo .png, nie do %1.</source>
        <translation>A label is written to a .pdf or .png file, not to %1.</translation>
    </message>
    <message>
        <source>Číslo vzorky „%1“ sa na štítok nezmestí.</source>
        <translation>The sample ID “%1” does not fit on a label.</translation>
    </message>
    <message>
        <source>Odber: %1</source>
        <translation>Sampled: %1</translation>
    </message>
</context>
<context>
    <name>Radium</name>
    <message>
        <source>Nastala chyba pri výpočte aktivity !</source>
        <translation>An error occurred in calculating the activity concentration!</translation>
    </message>
    <message>
        <source>Nastala chyba pri výpočte účinnosti.</source>
        <translation>An error occurred in calculating the efficiency.</translation>
    </message>
    <message>
        <source>Chyba výpočtu</source>
        <translation>Calculation error</translation>
    </message>
    <message>
        <source>Neznámy názov komory!</source>
        <translation>Unknown chamber name!</translation>
    </message>
    <message>
        <source>Upozornění</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <source>Poradie</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>Miestny čas</source>
        <translation>Local time</translation>
    </message>
    <message>
        <source>Používateľ</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Druh</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Súbor</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Trasa</source>
        <translation>Route</translation>
    </message>
    <message>
        <source>Riadok</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>Zhrnutie</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>všetky</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Denník zmien</source>
        <translation>Change journal</translation>
    </message>
    <message>
        <source>Od:</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>Do:</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>meno alebo cesta súboru</source>
        <translation>file name or path</translation>
    </message>
    <message>
        <source>Hľadať</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Súbor:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Druh:</source>
        <translation>Kind:</translation>
    </message>
    <message>
        <source>Všetky riadky</source>
        <translation>All rows</translation>
    </message>
    <message>
        <source>Stĺpec</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>Pôvodná hodnota</source>
        <translation>Old value</translation>
    </message>
    <message>
        <source>Nová hodnota</source>
        <translation>New value</translation>
    </message>
    <message>
        <source>Export do CSV</source>
        <translation>Export to CSV</translation>
    </message>
    <message>
        <source>História riadku %1 trasy %2</source>
        <translation>History of row %1 of route %2</translation>
    </message>
    <message>
        <source>Žiadne záznamy: technické záznamy nie sú k dispozícii.</source>
        <translation>No entries: the technical records are not available.</translation>
    </message>
    <message>
        <source>Tabuľky nie sú zo súboru výsledkov: história riadku nie je známa.</source>
        <translation>The tables are not from a results file: the row&apos;s history is not known.</translation>
    </message>
    <message>
        <source>Denník sa nepodarilo prečítať: %1</source>
        <translation>The journal could not be read: %1</translation>
    </message>
    <message>
        <source>Záznamov: %1</source>
        <translation>Entries: %1</translation>
    </message>
    <message>
        <source>Export denníka zmien</source>
        <translation>Export of the change journal</translation>
    </message>
    <message>
        <source>Záznamy: úložisko %1 nie je dostupné (%2), záznamy idú do náhradného súboru %3.</source>
        <translation>Records: the store %1 is not available (%2); the records go to the spool file %3.</translation>
    </message>
    <message>
        <source>Záznamy: úložisko %1 nie je dostupné (%2) a náhradný súbor sa nedá založiť; záznamy sa nezapisujú.</source>
        <translation>Records: the store %1 is not available (%2) and no spool file can be created; nothing is recorded.</translation>
    </message>
    <message>
        <source>Zošit Excel (*.xlsx)|*.xlsx</source>
        <translation>Excel workbook (*.xlsx)|*.xlsx</translation>
    </message>
    <message>
        <source>Súbor s týmto menom už existuje. Chcete ho prepísať ?</source>
        <translation>A file with this name already exists. Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Pozor ...</source>
        <translation>Caution ...</translation>
    </message>
    <message>
        <source>Súbor %1 sa nepodarilo zapísať: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
    <message>
        <source>Pozor</source>
        <translation>Caution</translation>
    </message>
    <message>
        <source>Exportované do %1</source>
        <translation>Exported to %1</translation>
    </message>
    <message>
        <source>Kód vzorky</source>
        <translation>Sample no.</translation>
    </message>
    <message>
        <source>Popis</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Komora</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>Odber / uzavretie</source>
        <translation>Sampling / sealing</translation>
    </message>
    <message>
        <source>Cirkulácia / deemanácia</source>
        <translation>Circulation / de-emanation</translation>
    </message>
    <message>
        <source>Začiatok merania</source>
        <translation>Measurement start</translation>
    </message>
    <message>
        <source>Impulzy pozadia</source>
        <translation>Background counts</translation>
    </message>
    <message>
        <source>Čas pozadia</source>
        <translation>Background time</translation>
    </message>
    <message>
        <source>Impulzy vzorky</source>
        <translation>Sample counts</translation>
    </message>
    <message>
        <source>Čas vzorky</source>
        <translation>Sample time</translation>
    </message>
    <message>
        <source>Aktivita</source>
        <translation>Activity concentration</translation>
    </message>
    <message>
        <source>Neistota</source>
        <translation>Uncertainty</translation>
    </message>
    <message>
        <source>NVA</source>
        <translation>Decision threshold</translation>
    </message>
    <message>
        <source>NDA</source>
        <translation>Detection limit</translation>
    </message>
    <message>
        <source>Účinnosť</source>
        <translation>Efficiency</translation>
    </message>
    <message>
        <source>Register výsledkov</source>
        <translation>Results register</translation>
    </message>
    <message>
        <source>časť kódu vzorky alebo popisu</source>
        <translation>part of the sample no. or description</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Komora:</source>
        <translation>Chamber:</translation>
    </message>
    <message>
        <source>Export do MS Excel</source>
        <translation>Export to MS Excel</translation>
    </message>
    <message>
        <source>Register sa nepodarilo prečítať: %1</source>
        <translation>The register could not be read: %1</translation>
    </message>
    <message>
        <source>Export registra výsledkov</source>
        <translation>Export of the results register</translation>
    </message>
    <message>
        <source>Riadkov: %1</source>
        <translation>Rows: %1</translation>
    </message>
    <message>
        <source>Záznamy: server %1 je opäť dostupný, záznamy z tohto počítača sa odosielajú.</source>
        <translation>Records: the server %1 is back; the records of this computer are being sent.</translation>
    </message>
    <message>
        <source>Záznamy sa nedajú odoslať na server %1: %2</source>
        <translation>Records cannot be sent to the server %1: %2</translation>
    </message>
    <message>
        <source>server záznamov nie je dostupný, prehľadané sú záznamy tohto počítača</source>
        <translation>the records server cannot be reached; the records of this computer were searched</translation>
    </message>
    <message>
        <source>%1. Záznamy sa vedú v tomto počítači (%2).</source>
        <translation>%1. Records are kept on this computer (%2).</translation>
    </message>
    <message>
        <source>„%1“ nemá tvar kľúč = hodnota</source>
        <translation>“%1” is not of the form key = value</translation>
    </message>
    <message>
        <source>heslo sem nepatrí; použite ~/.pgpass, overenie používateľa systému alebo certifikát</source>
        <translation>a password does not belong here; use ~/.pgpass, peer authentication or a client certificate</translation>
    </message>
    <message>
        <source>neznámy kľúč „%1“</source>
        <translation>unknown key “%1”</translation>
    </message>
    <message>
        <source>kľúč %1 je zadaný viackrát</source>
        <translation>key %1 is given more than once</translation>
    </message>
    <message>
        <source>kľúč %1 nemá hodnotu</source>
        <translation>key %1 has no value</translation>
    </message>
    <message>
        <source>%1 = %2 obsahuje medzeru, úvodzovky alebo znak = ;</source>
        <translation>%1 = %2 holds a blank, a quote or a sign = ;</translation>
    </message>
    <message>
        <source>kľúč %1 patrí k store = postgresql</source>
        <translation>%1 belongs to store = postgresql</translation>
    </message>
    <message>
        <source>store musí byť sqlite alebo postgresql, nie „%1“</source>
        <translation>store must be sqlite or postgresql, not “%1”</translation>
    </message>
    <message>
        <source>station musí mať 1 až 32 písmen, číslic, &apos;-&apos;, &apos;_&apos; alebo &apos;.&apos;</source>
        <translation>station must be 1 to 32 letters, digits, &apos;-&apos;, &apos;_&apos; or &apos;.&apos;</translation>
    </message>
    <message>
        <source>port musí byť číslo od 1 do 65535</source>
        <translation>port must be a number from 1 to 65535</translation>
    </message>
    <message>
        <source>sslmode musí byť jedno z: %1</source>
        <translation>sslmode must be one of: %1</translation>
    </message>
    <message>
        <source>store = postgresql potrebuje kľúč %1</source>
        <translation>store = postgresql needs %1</translation>
    </message>
    <message>
        <source>súbor nemožno načítať (%1)</source>
        <translation>the file cannot be read (%1)</translation>
    </message>
    <message>
        <source>Riadok je zo stanice %1: jej súbor výsledkov je na inom počítači.</source>
        <translation>The row is from station %1: its results file is on another computer.</translation>
    </message>
    <message>
        <source>Záznamy: server %1 nie je dostupný (%2). Záznamy sa ukladajú v tomto počítači a odošlú sa, keď bude server dostupný.</source>
        <translation>Records: the server %1 cannot be reached (%2). Records are kept on this computer and will be sent when the server is back.</translation>
    </message>
    <message>
        <source>%1, riadok %2: %3</source>
        <translation>%1, line %2: %3</translation>
    </message>
    <message>
        <source>Záznamy: č. %1 · %2</source>
        <translation>Records: no. %1 · %2</translation>
    </message>
    <message>
        <source>Záznamy: názov stanice %1 používa aj iný priečinok a server drží jeho záznamy. Záznamy z tohto priečinka sa na server nedostanú; dajte mu v zaznamy.cfg vlastný názov stanice.</source>
        <translation>Records: the station name %1 is also used by another folder, and the server holds its records. The records of this folder cannot reach the server; give it a station name of its own in zaznamy.cfg.</translation>
    </message>
    <message>
        <source>kľúč journal môže mať len hodnotu kept</source>
        <translation>the key journal can only be kept</translation>
    </message>
    <message>
        <source>súbor chýba, hoci sa v tomto priečinku záznamy viedli</source>
        <translation>the file is missing, although this folder kept records</translation>
    </message>
    <message>
        <source>súbor je prázdny, hoci sa v tomto priečinku záznamy viedli</source>
        <translation>the file is empty, although this folder kept records</translation>
    </message>
    <message>
        <source>zmenené bunky: %1</source>
        <translation>cells changed: %1</translation>
    </message>
    <message>
        <source>pridané riadky: %1</source>
        <translation>rows added: %1</translation>
    </message>
    <message>
        <source>odobraté riadky: %1</source>
        <translation>rows removed: %1</translation>
    </message>
    <message>
        <source>Zapísané: %1</source>
        <translation>Written: %1</translation>
    </message>
    <message>
        <source>Vyhodnotený riadok %1; zapísané: %2</source>
        <translation>Row %1 evaluated; written: %2</translation>
    </message>
    <message>
        <source>trasa %1, riadok %2 (%3)</source>
        <translation>route %1, row %2 (%3)</translation>
    </message>
    <message>
        <source>%1; čas merania %2 s</source>
        <translation>%1; measuring time %2 s</translation>
    </message>
    <message>
        <source>zastavené</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>zlyhalo</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>odmietnuté</source>
        <translation>refused</translation>
    </message>
    <message>
        <source>Komora %1: kalibrácia</source>
        <translation>Chamber %1: calibration</translation>
    </message>
    <message>
        <source>Komora %1: účinnosť %2 → %3</source>
        <translation>Chamber %1: efficiency %2 → %3</translation>
    </message>
    <message>
        <source>Komora %1: pozadie %2 → %3</source>
        <translation>Chamber %1: background %2 → %3</translation>
    </message>
    <message>
        <source>počet komôr %1 → %2</source>
        <translation>number of chambers %1 → %2</translation>
    </message>
    <message>
        <source>pridané: %1</source>
        <translation>added: %1</translation>
    </message>
    <message>
        <source>odobraté: %1</source>
        <translation>removed: %1</translation>
    </message>
    <message>
        <source>premenované: %1</source>
        <translation>renamed: %1</translation>
    </message>
    <message>
        <source>zmenené: %1</source>
        <translation>changed: %1</translation>
    </message>
    <message>
        <source>heslo %1 zmenené</source>
        <translation>password %1 changed</translation>
    </message>
    <message>
        <source>Trasa %1: pracovný bod %2 V</source>
        <translation>Route %1: working point %2 V</translation>
    </message>
    <message>
        <source>vysoké napätie %1 → %2 V</source>
        <translation>high voltage %1 → %2 V</translation>
    </message>
    <message>
        <source>Súbor plató uložený; čas merania %1 s</source>
        <translation>Plateau file saved; measuring time %1 s</translation>
    </message>
    <message>
        <source>Podrobnosti: %1</source>
        <translation>Details: %1</translation>
    </message>
    <message>
        <source>Uloženie</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Vyhodnotenie</source>
        <translation>Evaluation</translation>
    </message>
    <message>
        <source>Meranie</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <source>Kalibrácia</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>Komory</source>
        <translation>Chambers</translation>
    </message>
    <message>
        <source>Nastavenie</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Plató</source>
        <translation>Plateau</translation>
    </message>
    <message>
        <source>Zmena mimo programu</source>
        <translation>Outside change</translation>
    </message>
    <message>
        <source>nečitateľný záznam</source>
        <translation>unreadable entry</translation>
    </message>
    <message>
        <source>Hodnota</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Čas pozadia [s]</source>
        <translation>Background time [s]</translation>
    </message>
    <message>
        <source>Čas vzorky [s]</source>
        <translation>Sample time [s]</translation>
    </message>
    <message>
        <source>Aktivita [Bq/l]</source>
        <translation>Activity concentration [Bq/l]</translation>
    </message>
    <message>
        <source>Neistota [Bq/l]</source>
        <translation>Uncertainty [Bq/l]</translation>
    </message>
    <message>
        <source>NVA [Bq/l]</source>
        <translation>Decision thr. [Bq/l]</translation>
    </message>
    <message>
        <source>NDA [Bq/l]</source>
        <translation>Detection lim. [Bq/l]</translation>
    </message>
    <message>
        <source>Účinnosť [1/(Bq·s)]</source>
        <translation>Efficiency [1/(Bq·s)]</translation>
    </message>
    <message>
        <source>Vzorka %1 prijatá (%2, %3)</source>
        <translation>Sample %1 received (%2, %3)</translation>
    </message>
    <message>
        <source>Vzorka %1 odmietnutá: %2</source>
        <translation>Sample %1 rejected: %2</translation>
    </message>
    <message>
        <source>Vzorka %1 zrušená: %2</source>
        <translation>Sample %1 cancelled: %2</translation>
    </message>
    <message>
        <source>Vzorka %1: stav %2 → %3</source>
        <translation>Sample %1: state %2 → %3</translation>
    </message>
    <message>
        <source>prijatá</source>
        <translation>received</translation>
    </message>
    <message>
        <source>v práci</source>
        <translation>in work</translation>
    </message>
    <message>
        <source>vyhodnotená</source>
        <translation>evaluated</translation>
    </message>
    <message>
        <source>v protokole</source>
        <translation>reported</translation>
    </message>
    <message>
        <source>odmietnutá</source>
        <translation>rejected</translation>
    </message>
    <message>
        <source>zrušená</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>Vzorka %1: %2</source>
        <translation>Sample %1: %2</translation>
    </message>
    <message>
        <source>Zákazník %1 pridaný: %2</source>
        <translation>Customer %1 added: %2</translation>
    </message>
    <message>
        <source>Zákazník %1: %2</source>
        <translation>Customer %1: %2</translation>
    </message>
    <message>
        <source>Osoba %1 pridaná do personálu: %2</source>
        <translation>Person %1 added to the personnel: %2</translation>
    </message>
    <message>
        <source>Osoba %1: %2</source>
        <translation>Person %1: %2</translation>
    </message>
    <message>
        <source>Vzorka</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>Zákazník</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Personál</source>
        <translation>Personnel</translation>
    </message>
    <message>
        <source>sample_id pozná len {station}, {yyyy} a {nnnn} medzi písmenami, číslicami a - _ . /</source>
        <translation>sample_id knows only {station}, {yyyy} and {nnnn} between letters, digits and - _ . /</translation>
    </message>
    <message>
        <source>sample_id potrebuje {nnnn}, poradové číslo v roku</source>
        <translation>sample_id needs {nnnn}, the number within the year</translation>
    </message>
    <message>
        <source>sample_id potrebuje {yyyy}: čísla sa každý rok začínajú znova</source>
        <translation>sample_id needs {yyyy}: the numbers start again every year</translation>
    </message>
    <message>
        <source>sample_id potrebuje {station}, keď sa záznamy vedú na serveri: čísla vzoriek dvoch staníc by sa zhodovali</source>
        <translation>sample_id needs {station} when the records go to a server: the IDs of two stations would collide</translation>
    </message>
    <message>
        <source>sample_id môže obsahovať {station} len pri store = postgresql so stanicou</source>
        <translation>sample_id takes {station} only with store = postgresql and a station</translation>
    </message>
    <message>
        <source>Označenie zákazníka</source>
        <translation>Customer's reference</translation>
    </message>
    <message>
        <source>Miesto odberu</source>
        <translation>Sampling point</translation>
    </message>
    <message>
        <source>Odobratá</source>
        <translation>Sampled</translation>
    </message>
    <message>
        <source>Odobral</source>
        <translation>Sampled by</translation>
    </message>
    <message>
        <source>Prijatá</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Prijal</source>
        <translation>Received by</translation>
    </message>
    <message>
        <source>Stav pri príjme</source>
        <translation>Condition on receipt</translation>
    </message>
    <message>
        <source>Objem [l]</source>
        <translation>Volume [l]</translation>
    </message>
    <message>
        <source>Vzorkovnica</source>
        <translation>Container</translation>
    </message>
    <message>
        <source>Stanovenie</source>
        <translation>Determination</translation>
    </message>
    <message>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Stav</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Dôvod</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Stanica</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Názov</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Adresa</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Kontaktná osoba</source>
        <translation>Contact person</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Telefón</source>
        <translation>Telephone</translation>
    </message>
    <message>
        <source>Funkcia</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>Používatelia systému</source>
        <translation>Operating-system users</translation>
    </message>
    <message>
        <source>Certifikát (SHA-256)</source>
        <translation>Certificate (SHA-256)</translation>
    </message>
    <message>
        <source>Oprávnenia</source>
        <translation>Authorisations</translation>
    </message>
    <message>
        <source>Protokol</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Protokol %1: %2 (vzorky %3)</source>
        <translation>Report %1: %2 (samples %3)</translation>
    </message>
    <message>
        <source>koncept</source>
        <translation>draft</translation>
    </message>
    <message>
        <source>skontrolovaný</source>
        <translation>reviewed</translation>
    </message>
    <message>
        <source>stiahnutý</source>
        <translation>withdrawn</translation>
    </message>
    <message>
        <source>vydaný</source>
        <translation>issued</translation>
    </message>
    <message>
        <source>nahrádza %1</source>
        <translation>replaces %1</translation>
    </message>
    <message>
        <source>nahradený %1</source>
        <translation>replaced by %1</translation>
    </message>
    <message>
        <source>dôvod: %1</source>
        <translation>reason: %1</translation>
    </message>
</context>
<context>
    <name>Samples</name>
    <message>
        <source>Certifikát: súbor %1 sa nedá prečítať (%2).</source>
        <translation>Certificate: the file %1 cannot be read (%2).</translation>
    </message>
    <message>
        <source>nesprávne heslo alebo poškodený súbor</source>
        <translation>wrong passphrase or a damaged file</translation>
    </message>
    <message>
        <source>prijatá</source>
        <translation>received</translation>
    </message>
    <message>
        <source>v práci</source>
        <translation>in work</translation>
    </message>
    <message>
        <source>vyhodnotená</source>
        <translation>evaluated</translation>
    </message>
    <message>
        <source>v protokole</source>
        <translation>reported</translation>
    </message>
    <message>
        <source>odmietnutá</source>
        <translation>rejected</translation>
    </message>
    <message>
        <source>zrušená</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>Číslo vzorky: vzorka %1 neexistuje.</source>
        <translation>Sample ID: there is no sample %1.</translation>
    </message>
    <message>
        <source>Miesto odberu: chýba.</source>
        <translation>Sampling point: missing.</translation>
    </message>
    <message>
        <source>Čas odberu: chýba.</source>
        <translation>Sampling time: missing.</translation>
    </message>
    <message>
        <source>Čas odberu: %1 je v budúcnosti.</source>
        <translation>Sampling time: %1 is in the future.</translation>
    </message>
    <message>
        <source>Čas príjmu: %1 je v budúcnosti.</source>
        <translation>Receipt time: %1 is in the future.</translation>
    </message>
    <message>
        <source>Čas odberu: %1 je neskôr ako čas príjmu %2.</source>
        <translation>Sampling time: %1 is later than the receipt time %2.</translation>
    </message>
    <message>
        <source>Objem: musí byť väčší ako 0 l.</source>
        <translation>Volume: must be more than 0 l.</translation>
    </message>
    <message>
        <source>Zákazník: zákazník %1 neexistuje.</source>
        <translation>Customer: there is no customer %1.</translation>
    </message>
    <message>
        <source>Meno osoby: chýba.</source>
        <translation>Person&apos;s name: missing.</translation>
    </message>
    <message>
        <source>Oprávnenie: osoba %1 nemá žiadnu rolu (analytik, kontrolór, schvaľovateľ).</source>
        <translation>Authorisation: %1 has no role (analyst, reviewer, approver).</translation>
    </message>
    <message>
        <source>Oprávnenie %1: platí do %2, skôr ako od %3.</source>
        <translation>Authorisation %1: valid to %2, before it is valid from %3.</translation>
    </message>
    <message>
        <source>Certifikát: %1 nie je odtlačok SHA-256.</source>
        <translation>Certificate: %1 is not a SHA-256 fingerprint.</translation>
    </message>
    <message>
        <source>Používateľ: prihlasovacie meno „%1“ nie je platné.</source>
        <translation>User: the login &quot;%1&quot; is not valid.</translation>
    </message>
    <message>
        <source>Používateľ: %1 je zadaný viackrát.</source>
        <translation>User: %1 is given more than once.</translation>
    </message>
    <message>
        <source>Používateľ: %1 už patrí osobe %2.</source>
        <translation>User: %1 belongs to %2 already.</translation>
    </message>
    <message>
        <source>Meno zákazníka: chýba.</source>
        <translation>Customer&apos;s name: missing.</translation>
    </message>
    <message>
        <source>Číslo vzorky: %1 už existuje; skontrolujte sample_id v zaznamy.cfg.</source>
        <translation>Sample ID: %1 exists already; check sample_id in zaznamy.cfg.</translation>
    </message>
    <message>
        <source>Čas príjmu: chýba.</source>
        <translation>Receipt time: missing.</translation>
    </message>
    <message>
        <source>Číslo vzorky: vzorku %1 už nemožno meniť, je %2.</source>
        <translation>Sample ID: sample %1 can no longer be changed, it is %2.</translation>
    </message>
    <message>
        <source>Dôvod odmietnutia: chýba.</source>
        <translation>Reason for rejection: missing.</translation>
    </message>
    <message>
        <source>Dôvod zrušenia: chýba.</source>
        <translation>Reason for cancelling: missing.</translation>
    </message>
    <message>
        <source>Číslo vzorky: vzorku %1 nemožno odmietnuť, je %2.</source>
        <translation>Sample ID: sample %1 cannot be rejected, it is %2.</translation>
    </message>
    <message>
        <source>Číslo vzorky: vzorku %1 nemožno zrušiť, je %2.</source>
        <translation>Sample ID: sample %1 cannot be cancelled, it is %2.</translation>
    </message>
    <message>
        <source>Osoba: osoba %1 neexistuje.</source>
        <translation>Person: there is no person %1.</translation>
    </message>
    <message>
        <source>Zákazníci</source>
        <translation>Customers</translation>
    </message>
    <message>
        <source>Názov:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Adresa:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>Kontaktná osoba:</source>
        <translation>Contact person:</translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>Telefón:</source>
        <translation>Telephone:</translation>
    </message>
    <message>
        <source>Nový zákazník</source>
        <translation>New customer</translation>
    </message>
    <message>
        <source>Uložiť</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Zavrieť</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Zmena osoby %1</source>
        <translation>Change person %1</translation>
    </message>
    <message>
        <source>Nová osoba</source>
        <translation>New person</translation>
    </message>
    <message>
        <source>prihlasovacie mená, oddelené čiarkou</source>
        <translation>login names, separated by commas</translation>
    </message>
    <message>
        <source>Certifikát…</source>
        <translation>Certificate…</translation>
    </message>
    <message>
        <source>Meno:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Funkcia:</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>Používatelia systému:</source>
        <translation>Operating-system users:</translation>
    </message>
    <message>
        <source>Certifikát (SHA-256):</source>
        <translation>Certificate (SHA-256):</translation>
    </message>
    <message>
        <source>Oprávnenia</source>
        <translation>Authorisations</translation>
    </message>
    <message>
        <source>platné od</source>
        <translation>valid from</translation>
    </message>
    <message>
        <source>platné do</source>
        <translation>valid to</translation>
    </message>
    <message>
        <source>dd.mm.rrrr</source>
        <translation>dd.mm.yyyy</translation>
    </message>
    <message>
        <source>Zrušiť</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Certifikát osoby</source>
        <translation>Person&apos;s certificate</translation>
    </message>
    <message>
        <source>Heslo súboru %1:</source>
        <translation>Passphrase of %1:</translation>
    </message>
    <message>
        <source>Certifikát</source>
        <translation>Certificate</translation>
    </message>
    <message>
        <source>%1, platné od</source>
        <translation>%1, valid from</translation>
    </message>
    <message>
        <source>%1, platné do</source>
        <translation>%1, valid to</translation>
    </message>
    <message>
        <source>Personál</source>
        <translation>Personnel</translation>
    </message>
    <message>
        <source>Meno</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Funkcia</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>Používatelia</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>Zmeniť</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Zmeny zoznamu vyžadujú servisné heslo.</source>
        <translation>Changes to the list need the service password.</translation>
    </message>
    <message>
        <source>Heslo je nesprávne zadané.</source>
        <translation>The password is wrong.</translation>
    </message>
    <message>
        <source>analytik</source>
        <translation>analyst</translation>
    </message>
    <message>
        <source>kontrolór</source>
        <translation>reviewer</translation>
    </message>
    <message>
        <source>schvaľovateľ</source>
        <translation>approver</translation>
    </message>
    <message>
        <source>Objem [l]: zadajte kladné číslo v litroch alebo nič.</source>
        <translation>Volume [l]: enter a positive number of litres, or nothing.</translation>
    </message>
    <message>
        <source>%1: zadajte dátum v tvare dd.mm.rrrr alebo nič.</source>
        <translation>%1: enter a date as dd.mm.yyyy, or nothing.</translation>
    </message>
    <message>
        <source>od %1</source>
        <translation>from %1</translation>
    </message>
    <message>
        <source>do %1</source>
        <translation>to %1</translation>
    </message>
    <message>
        <source>Zmena vzorky %1</source>
        <translation>Change sample %1</translation>
    </message>
    <message>
        <source>Nová vzorka</source>
        <translation>New sample</translation>
    </message>
    <message>
        <source>Zákazník:</source>
        <translation>Customer:</translation>
    </message>
    <message>
        <source>Označenie zákazníka:</source>
        <translation>Customer&apos;s reference:</translation>
    </message>
    <message>
        <source>Miesto odberu:</source>
        <translation>Sampling point:</translation>
    </message>
    <message>
        <source>Odobratá:</source>
        <translation>Sampled:</translation>
    </message>
    <message>
        <source>Odobral:</source>
        <translation>Sampled by:</translation>
    </message>
    <message>
        <source>Prijatá:</source>
        <translation>Received:</translation>
    </message>
    <message>
        <source>Prijal:</source>
        <translation>Received by:</translation>
    </message>
    <message>
        <source>Stav pri príjme:</source>
        <translation>Condition on receipt:</translation>
    </message>
    <message>
        <source>Objem [l]:</source>
        <translation>Volume [l]:</translation>
    </message>
    <message>
        <source>Vzorkovnica:</source>
        <translation>Container:</translation>
    </message>
    <message>
        <source>Stanovenie:</source>
        <translation>Determination:</translation>
    </message>
    <message>
        <source>Poznámka:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Zákazník</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Miesto odberu</source>
        <translation>Sampling point</translation>
    </message>
    <message>
        <source>Odobratá</source>
        <translation>Sampled</translation>
    </message>
    <message>
        <source>Prijatá</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Stanovenie</source>
        <translation>Determination</translation>
    </message>
    <message>
        <source>Stav</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Dôvod</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Príjem vzoriek</source>
        <translation>Sample reception</translation>
    </message>
    <message>
        <source>všetky</source>
        <translation>all</translation>
    </message>
    <message>
        <source>časť ID, miesta odberu, označenia alebo poznámky</source>
        <translation>part of the ID, sampling point, reference or note</translation>
    </message>
    <message>
        <source>Prijatá od:</source>
        <translation>Received from:</translation>
    </message>
    <message>
        <source>do:</source>
        <translation>to:</translation>
    </message>
    <message>
        <source>Hľadať</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Stav:</source>
        <translation>State:</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Odmietnuť…</source>
        <translation>Reject…</translation>
    </message>
    <message>
        <source>Zrušiť vzorku…</source>
        <translation>Cancel sample…</translation>
    </message>
    <message>
        <source>Tlačiť štítok</source>
        <translation>Print label</translation>
    </message>
    <message>
        <source>Štítok do PDF…</source>
        <translation>Label to PDF…</translation>
    </message>
    <message>
        <source>Zákazníci…</source>
        <translation>Customers…</translation>
    </message>
    <message>
        <source>všetci</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Dôvod (povinný):</source>
        <translation>Reason (required):</translation>
    </message>
    <message>
        <source>Dôvod: zadajte, prečo.</source>
        <translation>Reason: say why.</translation>
    </message>
    <message>
        <source>Odmietnutie vzorky %1</source>
        <translation>Reject sample %1</translation>
    </message>
    <message>
        <source>Zrušenie vzorky %1</source>
        <translation>Cancel sample %1</translation>
    </message>
    <message>
        <source>Štítok do PDF</source>
        <translation>Label to PDF</translation>
    </message>
    <message>
        <source>Čiarový kód pre „%1“ sa nedá vytvoriť: %2</source>
        <translation>The barcode for “%1” cannot be made: %2</translation>
    </message>
    <message>
        <source>Nový protokol</source>
        <translation>New report</translation>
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
    <message>
        <source>výsledky merania (*.rad)|*.rad|Všetky súbory (*.*)|*.*</source>
        <translation>measurement results (*.rad)|*.rad|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>výsledky merania (*.rad)|*.rad|Všetky súbory(*.*)|*.*</source>
        <translation>measurement results (*.rad)|*.rad|All files(*.*)|*.*</translation>
    </message>
    <message>
        <source>Načítanie dát programu a výsledkov meraní</source>
        <translation>Loading program data and measurement results</translation>
    </message>
    <message>
        <source>Uloženie dát programu a výsledkov meraní</source>
        <translation>Saving program data and measurement results</translation>
    </message>
    <message>
        <source>Súbor s týmto menom už existuje. Chcete ho prepísať ?</source>
        <translation>A file with this name already exists. Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Súbor s týmto menom už existuje. Chcete ho prepísať?</source>
        <translation>A file with this name already exists. Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Prajete si vymazať dáta v tabuľkách trás 1 a 2 ?</source>
        <translation>Do you want to clear the data in the tables of routes 1 and 2?</translation>
    </message>
    <message>
        <source>Počet riadkov pre TRASY č.1 a č.2</source>
        <translation>Number of rows for ROUTES no.1 and no.2</translation>
    </message>
    <message>
        <source>Voľba počtu voľných riadkov</source>
        <translation>Number of free rows</translation>
    </message>
    <message>
        <source>Maximálny počet vzoriek je 20 !</source>
        <translation>The maximum number of samples is 20!</translation>
    </message>
    <message>
        <source>Pozor</source>
        <translation>Caution</translation>
    </message>
    <message>
        <source>Počas merania sa súbor výsledkov nenačíta.</source>
        <translation>The results file is not loaded during a measurement.</translation>
    </message>
    <message>
        <source>Nastala chyba č.: %1 (%2)</source>
        <translation>Error no.: %1 (%2)</translation>
    </message>
    <message>
        <source>Chyba</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Nedostatok pamäte</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>Vnútorná chyba</source>
        <translation>Internal error</translation>
    </message>
    <message>
        <source>Stav</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Toggles Port</source>
        <translation>Toggles Port</translation>
    </message>
    <message>
        <source>Pozor ...</source>
        <translation>Caution ...</translation>
    </message>
    <message>
        <source>Uložiť zmeny?</source>
        <translation>Save changes?</translation>
    </message>
    <message>
        <source>Dotaz</source>
        <translation>Question</translation>
    </message>
</context>
<context>
    <name>Spectra</name>
    <message>
        <source>riadok %1 je prázdny</source>
        <translation>line %1 is empty</translation>
    </message>
    <message>
        <source>riadok %1 neobsahuje jedno celé číslo</source>
        <translation>line %1 does not hold one whole number</translation>
    </message>
    <message>
        <source>číslo na riadku %1 je mimo rozsahu</source>
        <translation>the number on line %1 is out of range</translation>
    </message>
    <message>
        <source>riadok %1 je príliš dlhý</source>
        <translation>line %1 is too long</translation>
    </message>
    <message>
        <source>súbor končí predčasne, chýba riadok %1</source>
        <translation>the file ends early, line %1 is missing</translation>
    </message>
    <message>
        <source>Chyba pri práci so súborom spektier - </source>
        <translation>Error working with the spectra file - </translation>
    </message>
    <message>
        <source>Trasa č.%1</source>
        <translation>Route no.%1</translation>
    </message>
    <message>
        <source>Trasa č.:</source>
        <translation>Route no.:</translation>
    </message>
    <message>
        <source>Nelze vytvořit ROI</source>
        <translation>Cannot create the ROI</translation>
    </message>
    <message>
        <source>Spektra (*.sp*)|*.sp*|Všetky súbory (*.*)|*.*</source>
        <translation>Spectra (*.sp*)|*.sp*|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>Načítanie spektra</source>
        <translation>Loading a spectrum</translation>
    </message>
    <message>
        <source>Načítanie spektier</source>
        <translation>Load spectra</translation>
    </message>
    <message>
        <source>Uloženie spektier</source>
        <translation>Save spectra</translation>
    </message>
    <message>
        <source>Súbor s týmto menom už existuje. Chcete ho prepísať ?</source>
        <translation>A file with this name already exists. Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Kopírovať obrázok</source>
        <translation>Copy picture</translation>
    </message>
    <message>
        <source>CSV (*.csv)|*.csv|Všetky súbory (*.*)|*.*</source>
        <translation>CSV (*.csv)|*.csv|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>Chyba pri zápise súboru CSV - </source>
        <translation>Error writing the CSV file - </translation>
    </message>
    <message>
        <source>LIN  0</source>
        <translation>LIN  0</translation>
    </message>
    <message>
        <source>Chyba</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Pozor ...</source>
        <translation>Caution ...</translation>
    </message>
    <message>
        <source>Export do CSV</source>
        <translation>Export to CSV</translation>
    </message>
    <message>
        <source>Export spektra</source>
        <translation>Spectrum export</translation>
    </message>
    <message>
        <source>Pozor</source>
        <translation>Caution</translation>
    </message>
    <message>
        <source>Integral [%1,%2] = %3 [Imp] ± %4</source>
        <translation>Integral [%1,%2] = %3 [cts] ± %4</translation>
    </message>
</context>
<context>
    <name>Tables</name>
    <message>
        <source>Voľba trasy</source>
        <translation>Route choice</translation>
    </message>
    <message>
        <source>TRASA č.2</source>
        <translation>ROUTE no.2</translation>
    </message>
    <message>
        <source>TRASA č.1</source>
        <translation>ROUTE no.1</translation>
    </message>
    <message>
        <source>&amp;Zavrieť</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>č</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Kód</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>č. vzorky</source>
        <translation>Sample no.</translation>
    </message>
    <message>
        <source>Komora</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>Popis</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>t[s] / Opak</source>
        <translation>t[s] / Rep</translation>
    </message>
    <message>
        <source>V[l]</source>
        <translation>V[l]</translation>
    </message>
    <message>
        <source>Čas odberu</source>
        <translation>Sampling time</translation>
    </message>
    <message>
        <source>Začiatok cirkulácie</source>
        <translation>Circulation start</translation>
    </message>
    <message>
        <source>T cir.[min]</source>
        <translation>T circ.[min]</translation>
    </message>
    <message>
        <source>Np[Imp] / t[s]</source>
        <translation>Np[cts] / t[s]</translation>
    </message>
    <message>
        <source>Účinnosť [1/Bq.s]</source>
        <translation>Efficiency [1/(Bq·s)]</translation>
    </message>
    <message>
        <source>Nv[Imp] / t[s]</source>
        <translation>Nv[cts] / t[s]</translation>
    </message>
    <message>
        <source>Čas štartu</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>Aktivita 222Rn [Bq/l]</source>
        <translation>222Rn act. conc. [Bq/l]</translation>
    </message>
    <message>
        <source>Nejm.vyz.akt.[Bq/l]</source>
        <translation>Decision thr. [Bq/l]</translation>
    </message>
    <message>
        <source>Nejm.det.akt.[Bq/l]</source>
        <translation>Detection lim. [Bq/l]</translation>
    </message>
    <message>
        <source>NMP[Bq/l]</source>
        <translation>Unc. [Bq/l]</translation>
    </message>
    <message>
        <source>Rel.NMP[%]</source>
        <translation>Rel. unc. [%]</translation>
    </message>
    <message>
        <source>A / t1 [den] </source>
        <translation>A / t1 [day] </translation>
    </message>
    <message>
        <source>B / t2 [hod]</source>
        <translation>B / t2 [h]</translation>
    </message>
    <message>
        <source>C / t3 [hod]</source>
        <translation>C / t3 [h]</translation>
    </message>
    <message>
        <source>D / t4 [hod]</source>
        <translation>D / t4 [h]</translation>
    </message>
    <message>
        <source>N1</source>
        <translation>N1</translation>
    </message>
    <message>
        <source>N2</source>
        <translation>N2</translation>
    </message>
    <message>
        <source>N3</source>
        <translation>N3</translation>
    </message>
    <message>
        <source>Aktivita Ra226 [Bq]</source>
        <translation>226Ra activity [Bq]</translation>
    </message>
    <message>
        <source>Aktivita Rn222 [Bq/l]</source>
        <translation>222Rn act. conc. [Bq/l]</translation>
    </message>
    <message>
        <source>Uzavretie vzorky v Em.nádobe</source>
        <translation>Sealed in em. vessel</translation>
    </message>
    <message>
        <source>Koniec deemanácie</source>
        <translation>End of de-emanation</translation>
    </message>
    <message>
        <source>Účinnosť[1/Bq.s]</source>
        <translation>Efficiency [1/(Bq·s)]</translation>
    </message>
    <message>
        <source>Aktivita 226Ra [Bq/l]</source>
        <translation>226Ra act. conc. [Bq/l]</translation>
    </message>
    <message>
        <source>Najm.vyz.akt.[Bq/l]</source>
        <translation>Decision thr. [Bq/l]</translation>
    </message>
    <message>
        <source>Najm.det.akt.[Bq/l]</source>
        <translation>Detection lim. [Bq/l]</translation>
    </message>
    <message>
        <source>NMP [Bq/l]</source>
        <translation>Unc. [Bq/l]</translation>
    </message>
    <message>
        <source>Rel.NMP [%]</source>
        <translation>Rel. unc. [%]</translation>
    </message>
    <message>
        <source>Aktivita Ra226 [Bq/l]</source>
        <translation>226Ra act. conc. [Bq/l]</translation>
    </message>
    <message>
        <source>ISO 11929</source>
        <translation>ISO 11929</translation>
    </message>
    <message>
        <source>História riadku</source>
        <translation>Row history</translation>
    </message>
    <message>
        <source>Podle ČSN 75 7624 musí být T&gt;=7 dní</source>
        <translation>According to ČSN 75 7624, T&gt;=7 days is required</translation>
    </message>
    <message>
        <source>Zadajte kód merania !</source>
        <translation>Enter the row kind!</translation>
    </message>
    <message>
        <source>Zadajte hodnotu časumerania !</source>
        <translation>Enter the measuring time!</translation>
    </message>
    <message>
        <source>Zadajte hodnotu čas merania !</source>
        <translation>Enter the measuring time!</translation>
    </message>
    <message>
        <source>Zadajte hodnotu detekčnej účinnosti !</source>
        <translation>Enter the detection efficiency!</translation>
    </message>
    <message>
        <source>Zadajte čas odberu !</source>
        <translation>Enter the sampling time!</translation>
    </message>
    <message>
        <source>Zadajte začiatok cirkulácie !</source>
        <translation>Enter the circulation start!</translation>
    </message>
    <message>
        <source>Zadajte dobu cirkulácie !</source>
        <translation>Enter the circulation time!</translation>
    </message>
    <message>
        <source>Zadajte hodnotu konštanty A !</source>
        <translation>Enter the value of constant A!</translation>
    </message>
    <message>
        <source>Konštanta C nie je zadaná, opakujte zadanie času merania !</source>
        <translation>Constant C is not set; enter the measuring time again!</translation>
    </message>
    <message>
        <source>Nezadané údaje pre meranie!</source>
        <translation>No data entered for the measurement!</translation>
    </message>
    <message>
        <source>Chyba zadania parametrov merania na trase č.</source>
        <translation>Error in the measurement parameters on route no.</translation>
    </message>
    <message>
        <source>Zadejte kód měření !</source>
        <translation>Enter the row kind!</translation>
    </message>
    <message>
        <source>Zadejte hodnotu čas měření !</source>
        <translation>Enter the measuring time!</translation>
    </message>
    <message>
        <source>Zadejte datum uzavření vzorky !</source>
        <translation>Enter the date the sample was sealed!</translation>
    </message>
    <message>
        <source>Zadejte hodnotu pozadí !</source>
        <translation>Enter the background!</translation>
    </message>
    <message>
        <source>Zadejte hodnotu detekční účinnost !</source>
        <translation>Enter the detection efficiency!</translation>
    </message>
    <message>
        <source>Konstanta C neni zadána, opakujte zadání času měření !</source>
        <translation>Constant C is not set; enter the measuring time again!</translation>
    </message>
    <message>
        <source>Nezadané údaje pro měření !</source>
        <translation>No data entered for the measurement!</translation>
    </message>
    <message>
        <source>Chyba zadání parametrů měření na trase č.</source>
        <translation>Error in the measurement parameters on route no.</translation>
    </message>
    <message>
        <source>Chyba</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>TRASA 2</source>
        <translation>ROUTE 2</translation>
    </message>
    <message>
        <source>TRASA 1</source>
        <translation>ROUTE 1</translation>
    </message>
    <message>
        <source>KSN [Bq/l]</source>
        <translation>Comb. unc. [Bq/l]</translation>
    </message>
    <message>
        <source>Zadajte hodnotu objemu !</source>
        <translation>Enter the volume!</translation>
    </message>
    <message>
        <source>Zadajte hodnotu pozadia !</source>
        <translation>Enter the background!</translation>
    </message>
    <message>
        <source>Zadajte hodnotu AKTIVITA !</source>
        <translation>Enter the ACTIVITY!</translation>
    </message>
    <message>
        <source>Zadajte komoru !</source>
        <translation>Enter the chamber!</translation>
    </message>
    <message>
        <source>CHYBA  </source>
        <translation>ERROR  </translation>
    </message>
    <message>
        <source>Zadejte komoru !</source>
        <translation>Enter the chamber!</translation>
    </message>
    <message>
        <source>Zadejte hodnotu objem !</source>
        <translation>Enter the volume!</translation>
    </message>
    <message>
        <source>Zadejte datum konce deemanace !</source>
        <translation>Enter the date of the end of de-emanation!</translation>
    </message>
    <message>
        <source>Zadejte hodnotu AKTIVITA !</source>
        <translation>Enter the ACTIVITY!</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Vzorka %1 bola pri príjme odmietnutá (%2); do tabuľky ju nemožno zapísať.</source>
        <translation>Sample %1 was rejected at reception (%2); it cannot be entered in a table.</translation>
    </message>
    <message>
        <source>Vzorka %1 bola zrušená (%2); do tabuľky ju nemožno zapísať.</source>
        <translation>Sample %1 was cancelled (%2); it cannot be entered in a table.</translation>
    </message>
</context>
<context>
    <name>WorkingPoint</name>
    <message>
        <source>Štart</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>štart merania plata</source>
        <translation>start the plateau measurement</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>stop merania plata</source>
        <translation>stop the plateau measurement</translation>
    </message>
    <message>
        <source>Nový</source>
        <translation>New</translation>
    </message>
    <message>
        <source>nulovanie grafu</source>
        <translation>clear the chart</translation>
    </message>
    <message>
        <source>Ulož</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>uloženie dát do súboru</source>
        <translation>save the data to a file</translation>
    </message>
    <message>
        <source>Načítaj</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>načítanie dát zo súboru</source>
        <translation>load the data from a file</translation>
    </message>
    <message>
        <source>Tlač</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>tľač graffu</source>
        <translation>print the chart</translation>
    </message>
    <message>
        <source>Analýza</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>analýza nameraných dát</source>
        <translation>analyse the measured data</translation>
    </message>
    <message>
        <source>Nastav</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>nastavenie  VN </source>
        <translation>set the HV </translation>
    </message>
    <message>
        <source>Zavrieť</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>zatvirenie okna</source>
        <translation>close the window</translation>
    </message>
    <message>
        <source>- Lin</source>
        <translation>- Lin</translation>
    </message>
    <message>
        <source>- Log</source>
        <translation>- Log</translation>
    </message>
    <message>
        <source>Kopírovať graf</source>
        <translation>Copy chart</translation>
    </message>
    <message>
        <source>Nastavení VN</source>
        <translation>HV setting</translation>
    </message>
    <message>
        <source>Plato (*.plt)|*.plt|Všechny soubory (*.*)|*.*</source>
        <translation>Plateau (*.plt)|*.plt|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>Uložení hodnot napěťové charakteristiky detektoru</source>
        <translation>Saving the voltage characteristic of the detector</translation>
    </message>
    <message>
        <source>Načtení hodnot napěťové charakteristiky detektoru</source>
        <translation>Loading the voltage characteristic of the detector</translation>
    </message>
    <message>
        <source>Soubor s tímto jménem již existuje. Chcete jej přepsat ?</source>
        <translation>A file with this name already exists. Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>č.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>U[V]</source>
        <translation>U[V]</translation>
    </message>
    <message>
        <source>Meranie pracovného bodu</source>
        <translation>Working point measurement</translation>
    </message>
    <message>
        <source>Trasa č.:</source>
        <translation>Route no.:</translation>
    </message>
    <message>
        <source>Počátek plata	: </source>
        <translation>Plateau start:	</translation>
    </message>
    <message>
        <source>Délka plata	: </source>
        <translation>Plateau length:	</translation>
    </message>
    <message>
        <source>Stoupání plata	: </source>
        <translation>Plateau slope:	</translation>
    </message>
    <message>
        <source>  [%]</source>
        <translation>  [%]</translation>
    </message>
    <message>
        <source>Účinnost		: </source>
        <translation>Efficiency:		</translation>
    </message>
    <message>
        <source>Chcete vypočítané parametry zapsat do NASTAVENÍ ?</source>
        <translation>Do you want to write the calculated parameters into the SETTINGS?</translation>
    </message>
    <message>
        <source>Na trase č.</source>
        <translation>On route no.</translation>
    </message>
    <message>
        <source> nie sú dáta !</source>
        <translation> there are no data!</translation>
    </message>
    <message>
        <source>Pracovní bod nebyl stanoven !</source>
        <translation>The working point was not determined!</translation>
    </message>
    <message>
        <source>Aktivita etalonu neni zadána !</source>
        <translation>The activity of the standard is not entered!</translation>
    </message>
    <message>
        <source>POZOR, délka plata je příliš malá, kontaktujte servisní firmu.</source>
        <translation>CAUTION, the plateau is too short; contact the service company.</translation>
    </message>
    <message>
        <source>Změna pracovního napětí</source>
        <translation>Change of the working voltage</translation>
    </message>
    <message>
        <source>Trasa č. 1</source>
        <translation>Route no. 1</translation>
    </message>
    <message>
        <source>Trasa č.2</source>
        <translation>Route no.2</translation>
    </message>
    <message>
        <source>Chcete zapsat pro trasu č.</source>
        <translation>Do you want to write for route no.</translation>
    </message>
    <message>
        <source> <byte value="xd"/></source>
        <translation> <byte value="xd"/></translation>
    </message>
    <message>
        <source>Účinnost´= </source>
        <translation>Efficiency´= </translation>
    </message>
    <message>
        <source>Účinnost = </source>
        <translation>Efficiency = </translation>
    </message>
    <message>
        <source>VN pro trasu č.</source>
        <translation>HV for route no.</translation>
    </message>
    <message>
        <source>Nastala chyba pri čítaní/zápise súboru</source>
        <translation>An error occurred reading/writing the file</translation>
    </message>
    <message>
        <source>súbor nemá dĺžku %1 bajtov</source>
        <translation>the file is not %1 bytes long</translation>
    </message>
    <message>
        <source>neplatné číslo v súbore: </source>
        <translation>invalid number in the file: </translation>
    </message>
    <message>
        <source>Meranie pracovného bodu pre TRASU č.</source>
        <translation>Working point measurement for ROUTE no.</translation>
    </message>
    <message>
        <source> ukončené ...</source>
        <translation> ended ...</translation>
    </message>
    <message>
        <source>Zadaj meno súboru, do ktorého sa uloží plato (-a)</source>
        <translation>Enter the name of the file the plateau(s) will be saved to</translation>
    </message>
    <message>
        <source>Súbor s týmto menom už existuje. Chcete ho prepísať ?</source>
        <translation>A file with this name already exists. Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>čas merania [s]</source>
        <translation>measuring time [s]</translation>
    </message>
    <message>
        <source>Čas merania</source>
        <translation>Measuring time</translation>
    </message>
    <message>
        <source>Hodnota t [s] je mino rozsah. Opakujte zadanie.</source>
        <translation>The value t [s] is out of range. Enter it again.</translation>
    </message>
    <message>
        <source>VN na detektoru TRASY č.</source>
        <translation>HV on the detector of ROUTE no.</translation>
    </message>
    <message>
        <source> nebolo stanovené </source>
        <translation> was not determined </translation>
    </message>
    <message>
        <source>TRASA č.</source>
        <translation>ROUTE no.</translation>
    </message>
    <message>
        <source>: </source>
        <translation>: </translation>
    </message>
    <message>
        <source>Pozor ...</source>
        <translation>Caution ...</translation>
    </message>
    <message>
        <source>Pozor</source>
        <translation>Caution</translation>
    </message>
    <message>
        <source>Chyba</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Dotaz...</source>
        <translation>Question...</translation>
    </message>
    <message>
        <source>Parametry plata:</source>
        <translation>Plateau parameters:</translation>
    </message>
    <message>
        <source>N[imp]</source>
        <translation>N[cts]</translation>
    </message>
    <message>
        <source>N[Imp]</source>
        <translation>N[cts]</translation>
    </message>
    <message>
        <source>Meranie pracovného bodu potrebuje analyzátor MCA. Bez neho (port 0, Com OFF) sú počty len náhodné čísla a pracovný bod sa z nich nestanoví.<byte value="xd"/>Chcete napriek tomu spustiť simulované meranie ?</source>
        <translation>The working-point measurement needs the MCA analyser. Without it (port 0, Com OFF) the counts are only random numbers and no working point can be found from them.<byte value="xd"/>Do you want to start a simulated measurement anyway?</translation>
    </message>
    <message>
        <source>N[imp] Trasa %1</source>
        <translation>N[cts] Route %1</translation>
    </message>
    <message>
        <source>Meno súboru</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Konec plata	: </source>
        <translation>Plateau end:	</translation>
    </message>
    <message>
        <source>VN  plata		: </source>
        <translation>Plateau HV:		</translation>
    </message>
    <message>
        <source>Chcete nastavit VN na detektoru ?<byte value="xd"/></source>
        <translation>Do you want to set the HV of the detector?<byte value="xd"/></translation>
    </message>
    <message>
        <source>Chcete nastavit VN na detektorech ?<byte value="xd"/></source>
        <translation>Do you want to set the HV of the detectors?<byte value="xd"/></translation>
    </message>
    <message>
        <source>  [1/(Bq.s)]</source>
        <translation>  [1/(Bq·s)]</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>Výsledok nie je číslo.</source>
        <translation>The result is not a number.</translation>
    </message>
    <message>
        <source>Neistota, rozhodovací prah a medza detekcie nesmú byť záporné.</source>
        <translation>The uncertainty, the decision threshold and the detection limit must not be negative.</translation>
    </message>
    <message>
        <source>Koeficient rozšírenia musí byť väčší ako 0.</source>
        <translation>The coverage factor must be above 0.</translation>
    </message>
    <message>
        <source>Limit musí byť číslo väčšie ako 0.</source>
        <translation>The limit must be a number above 0.</translation>
    </message>
    <message>
        <source>Protokol nemá číslo.</source>
        <translation>The report has no ID.</translation>
    </message>
    <message>
        <source>Protokol %1 sa nedá vytvoriť: %2</source>
        <translation>Report %1 cannot be created: %2</translation>
    </message>
    <message>
        <source>zapisovač PDF nevydal nič</source>
        <translation>the PDF writer gave nothing</translation>
    </message>
    <message>
        <source>Súbor %1 nie je súbor PKCS#12 (.p12, .pfx).</source>
        <translation>The file %1 is not a PKCS#12 file (.p12, .pfx).</translation>
    </message>
    <message>
        <source>Heslo k súboru %1 nie je správne.</source>
        <translation>The password for the file %1 is wrong.</translation>
    </message>
    <message>
        <source>Súbor %1 sa nedá otvoriť (%2).</source>
        <translation>The file %1 cannot be opened (%2).</translation>
    </message>
    <message>
        <source>V súbore %1 nie je súkromný kľúč.</source>
        <translation>The file %1 holds no private key.</translation>
    </message>
    <message>
        <source>V súbore %1 nie je certifikát.</source>
        <translation>The file %1 holds no certificate.</translation>
    </message>
    <message>
        <source>Súkromný kľúč v súbore %1 nepatrí k jeho certifikátu.</source>
        <translation>The private key in the file %1 does not belong to its certificate.</translation>
    </message>
    <message>
        <source>Protokol sa nepodarilo podpísať (%1).</source>
        <translation>The test report could not be signed (%1).</translation>
    </message>
    <message>
        <source>Súbor sa nedá prečítať ako PDF (%1).</source>
        <translation>The file cannot be read as a PDF (%1).</translation>
    </message>
    <message>
        <source>PDF nemá podpis.</source>
        <translation>The PDF has no signature.</translation>
    </message>
    <message>
        <source>%1 = %2 nie je číslo väčšie ako 0</source>
        <translation>%1 = %2 is not a number above 0</translation>
    </message>
    <message>
        <source>%1 meral alebo vyhodnotil výsledok v tomto protokole; protokol musí skontrolovať iná osoba.</source>
        <translation>%1 measured or evaluated a result in this report; another person must review it.</translation>
    </message>
    <message>
        <source>%1 meral alebo vyhodnotil výsledok v tomto protokole; protokol musí vydať a podpísať iná osoba.</source>
        <translation>%1 measured or evaluated a result in this report; another person must issue and sign it.</translation>
    </message>
    <message>
        <source>%1 nemá ku dňu %2 platné oprávnenie „%3“.</source>
        <translation>%1 holds no valid “%3” authorisation on %2.</translation>
    </message>
    <message>
        <source>%1, riadok %2: %3</source>
        <translation>%1, line %2: %3</translation>
    </message>
    <message>
        <source>Obsah protokolu sa nedá prečítať: %1</source>
        <translation>The content of the report cannot be read: %1</translation>
    </message>
    <message>
        <source>Podpisový certifikát %1 nie je v zozname personálu; protokol môže podpísať len schvaľovateľ, ktorého certifikát je v zozname.</source>
        <translation>The signing certificate %1 is not in the personnel list; only an approver whose certificate is in the list may sign a report.</translation>
    </message>
    <message>
        <source>Používateľ %1 nie je v zozname personálu.</source>
        <translation>The user %1 is not in the personnel list.</translation>
    </message>
    <message>
        <source>Priečinok %1 sa nedá vytvoriť.</source>
        <translation>The folder %1 cannot be created.</translation>
    </message>
    <message>
        <source>Protokol %1 je %2; skontrolovať sa dá len koncept.</source>
        <translation>Report %1 is %2; only a draft can be reviewed.</translation>
    </message>
    <message>
        <source>Protokol %1 je %2; vydať sa dá len skontrolovaný protokol.</source>
        <translation>Report %1 is %2; only a reviewed report can be issued.</translation>
    </message>
    <message>
        <source>Protokol %1 je %2; zmeniť sa dá len vydaný protokol.</source>
        <translation>Report %1 is %2; only an issued report can be amended.</translation>
    </message>
    <message>
        <source>Protokol %1 je %2; znovu sa dá zostaviť len koncept.</source>
        <translation>Report %1 is %2; only a draft can be made again.</translation>
    </message>
    <message>
        <source>Protokol %1 neexistuje.</source>
        <translation>There is no report %1.</translation>
    </message>
    <message>
        <source>Protokol %1 sa nezapísal do záznamov.</source>
        <translation>Report %1 was not written to the records.</translation>
    </message>
    <message>
        <source>Protokol %1 už má zmenu %2 (%3).</source>
        <translation>Report %1 already has the amendment %2 (%3).</translation>
    </message>
    <message>
        <source>Protokol musí obsahovať aspoň jednu vzorku.</source>
        <translation>A report must hold at least one sample.</translation>
    </message>
    <message>
        <source>Protokol sa nedá vytvoriť: chýba jeho zostavenie.</source>
        <translation>The report cannot be made: nothing lays it out.</translation>
    </message>
    <message>
        <source>Súbor %1 sa nedá zapísať.</source>
        <translation>The file %1 cannot be written.</translation>
    </message>
    <message>
        <source>Súbor %1 už existuje; vydaný protokol sa neprepisuje.</source>
        <translation>The file %1 exists already; an issued report is never overwritten.</translation>
    </message>
    <message>
        <source>Súbor %1 v priečinku programu neuvádza názov (name) a adresu (address) laboratória; protokol ich musí obsahovať.</source>
        <translation>The file %1 in the program folder gives no name (name) and address (address) of the laboratory; a report must state them.</translation>
    </message>
    <message>
        <source>Súbor konceptu %1 sa od zostavenia zmenil; zostavte koncept znova.</source>
        <translation>The draft's file %1 has changed since it was made; make the draft again.</translation>
    </message>
    <message>
        <source>Súbor výsledkov %1 už nemá riadok vzorky %2.</source>
        <translation>The results file %1 no longer has the row of sample %2.</translation>
    </message>
    <message>
        <source>Súbor výsledkov %1 vzorky %2 sa nedá prečítať: %3</source>
        <translation>The results file %1 of sample %2 cannot be read: %3</translation>
    </message>
    <message>
        <source>Uveďte dôvod zmeny protokolu.</source>
        <translation>Give the reason for amending the report.</translation>
    </message>
    <message>
        <source>Vzorka %1 je v protokole dvakrát.</source>
        <translation>Sample %1 is in the report twice.</translation>
    </message>
    <message>
        <source>Vzorka %1 nemá v registri výsledok s aktivitou.</source>
        <translation>Sample %1 has no result with an activity in the register.</translation>
    </message>
    <message>
        <source>Vzorka %1 nie je v zázname príjmu.</source>
        <translation>Sample %1 is not in the reception records.</translation>
    </message>
    <message>
        <source>Vzorka %1 nie je vyhodnotená (stav: %2); do protokolu patria len vyhodnotené vzorky.</source>
        <translation>Sample %1 is not evaluated (state: %2); only evaluated samples belong in a report.</translation>
    </message>
    <message>
        <source>Vzorka %1 už je v protokole %2 (%3).</source>
        <translation>Sample %1 is already in report %2 (%3).</translation>
    </message>
    <message>
        <source>Vzorky protokolu musia byť jedného zákazníka; vzorka %1 je iného.</source>
        <translation>The samples of a report must be one customer's; sample %1 is another's.</translation>
    </message>
    <message>
        <source>Výsledok vzorky %1 sa nedá vyhodnotiť podľa ISO 11929: %2</source>
        <translation>The result of sample %1 cannot be evaluated by ISO 11929: %2</translation>
    </message>
    <message>
        <source>Záznamy neuvádzajú, kto meral alebo vyhodnotil vzorku %1; bez toho sa nedá overiť, že protokol kontroluje iná osoba.</source>
        <translation>The records do not say who measured or evaluated sample %1; without that, no one can check that another person reviews the report.</translation>
    </message>
    <message>
        <source>Záznamy sa nedajú otvoriť.</source>
        <translation>The records cannot be opened.</translation>
    </message>
    <message>
        <source>decision_rule musí byť simple alebo guard_band, nie „%1“</source>
        <translation>decision_rule must be simple or guard_band, not “%1”</translation>
    </message>
    <message>
        <source>koncept</source>
        <translation>draft</translation>
    </message>
    <message>
        <source>kľúč %1 je zadaný viackrát</source>
        <translation>%1 is given more than once</translation>
    </message>
    <message>
        <source>kľúč %1 nemá hodnotu</source>
        <translation>%1 has no value</translation>
    </message>
    <message>
        <source>neznámy kľúč „%1“</source>
        <translation>unknown key “%1”</translation>
    </message>
    <message>
        <source>skontrolovaný</source>
        <translation>reviewed</translation>
    </message>
    <message>
        <source>stiahnutý</source>
        <translation>withdrawn</translation>
    </message>
    <message>
        <source>vydaný</source>
        <translation>issued</translation>
    </message>
    <message>
        <source>„%1“ nemá tvar kľúč = hodnota</source>
        <translation>“%1” is not of the form key = value</translation>
    </message>
    <message>
        <source>Vydať a podpísať protokol %1</source>
        <translation>Issue and sign report %1</translation>
    </message>
    <message>
        <source>Vybrať…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>Podpisový kľúč (.p12, .pfx):</source>
        <translation>Signing key (.p12, .pfx):</translation>
    </message>
    <message>
        <source>Heslo kľúča:</source>
        <translation>Key passphrase:</translation>
    </message>
    <message>
        <source>Vydať a podpísať</source>
        <translation>Issue and sign</translation>
    </message>
    <message>
        <source>Zrušiť</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Vydaný protokol sa podpíše a už sa nemení; oprava je nový protokol, ktorý ho nahradí.</source>
        <translation>An issued report is signed and never changes again; a correction is a new report that replaces it.</translation>
    </message>
    <message>
        <source>Podpisový kľúč</source>
        <translation>Signing key</translation>
    </message>
    <message>
        <source>Podpisový kľúč PKCS#12</source>
        <translation>PKCS#12 signing key</translation>
    </message>
    <message>
        <source>Všetky súbory</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>Vyberte súbor podpisového kľúča.</source>
        <translation>Choose the file of the signing key.</translation>
    </message>
    <message>
        <source>Zostaviť znova protokol %1</source>
        <translation>Draft report %1 again</translation>
    </message>
    <message>
        <source>Nový protokol</source>
        <translation>New report</translation>
    </message>
    <message>
        <source>Vzorka</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>Zákazník</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Miesto odberu</source>
        <translation>Sampling point</translation>
    </message>
    <message>
        <source>Vyhlásenie o zhode s limitom</source>
        <translation>Statement of conformity with a limit</translation>
    </message>
    <message>
        <source>Jazyk protokolu:</source>
        <translation>Language of the report:</translation>
    </message>
    <message>
        <source>Odchýlky od metódy:</source>
        <translation>Deviations from the method:</translation>
    </message>
    <message>
        <source>Zostaviť</source>
        <translation>Draft</translation>
    </message>
    <message>
        <source>Vzorky protokolu:</source>
        <translation>Samples of the report:</translation>
    </message>
    <message>
        <source>Vyhodnotené vzorky (jeden zákazník):</source>
        <translation>Evaluated samples (one customer):</translation>
    </message>
    <message>
        <source>Zaškrtnite vzorky, ktoré protokol uvedie.</source>
        <translation>Tick the samples the report is to give.</translation>
    </message>
    <message>
        <source>Číslo protokolu</source>
        <translation>Report no.</translation>
    </message>
    <message>
        <source>Stav</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Vzorky</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>Vypracoval</source>
        <translation>Drafted by</translation>
    </message>
    <message>
        <source>Skontroloval</source>
        <translation>Reviewed by</translation>
    </message>
    <message>
        <source>Vydal</source>
        <translation>Issued by</translation>
    </message>
    <message>
        <source>Dátum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Nahrádza / Nahradený</source>
        <translation>Replaces / Replaced by</translation>
    </message>
    <message>
        <source>nahrádza %1</source>
        <translation>replaces %1</translation>
    </message>
    <message>
        <source>nahradený %1</source>
        <translation>replaced by %1</translation>
    </message>
    <message>
        <source>Protokoly o skúškach</source>
        <translation>Test reports</translation>
    </message>
    <message>
        <source>všetky</source>
        <translation>all</translation>
    </message>
    <message>
        <source>časť mena zákazníka</source>
        <translation>part of the customer's name</translation>
    </message>
    <message>
        <source>Dátum od:</source>
        <translation>Date from:</translation>
    </message>
    <message>
        <source>do:</source>
        <translation>to:</translation>
    </message>
    <message>
        <source>Hľadať</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Stav:</source>
        <translation>State:</translation>
    </message>
    <message>
        <source>Zákazník:</source>
        <translation>Customer:</translation>
    </message>
    <message>
        <source>Náhľad</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Zostaviť znova</source>
        <translation>Draft again</translation>
    </message>
    <message>
        <source>Skontrolovať</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>Vydať a podpísať…</source>
        <translation>Issue and sign…</translation>
    </message>
    <message>
        <source>Zmeniť…</source>
        <translation>Amend…</translation>
    </message>
    <message>
        <source>Prihlásenie %1 nemá v zozname personálu nikoho: protokoly sa dajú len prezerať.</source>
        <translation>The login %1 names nobody in the personnel list: reports can only be viewed.</translation>
    </message>
    <message>
        <source>Kontrola protokolu %1</source>
        <translation>Review of report %1</translation>
    </message>
    <message>
        <source>Skontrolovali ste protokol %1 a súhlasíte s jeho obsahom?</source>
        <translation>Have you reviewed report %1, and do you agree with its content?</translation>
    </message>
    <message>
        <source>Zmena protokolu %1</source>
        <translation>Amendment of report %1</translation>
    </message>
    <message>
        <source>Dôvod zmeny protokolu:</source>
        <translation>Reason for the amendment:</translation>
    </message>
    <message>
        <source>Dôvod zmeny: zadajte, prečo sa vydaný protokol mení.</source>
        <translation>Reason for the amendment: say why the issued report changes.</translation>
    </message>
    <message>
        <source>Náhľad protokolu %1</source>
        <translation>Preview of report %1</translation>
    </message>
    <message>
        <source>Protokol %1 sa nedá zobraziť: súbor nie je čitateľné PDF.</source>
        <translation>Report %1 cannot be shown: the file is not a readable PDF.</translation>
    </message>
    <message>
        <source>Strana %1 protokolu %2 sa nedá zobraziť.</source>
        <translation>Page %1 of report %2 cannot be shown.</translation>
    </message>
    <message>
        <source>Strana %1 z %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
</TS>
