#!/usr/bin/perl
# Used by check-translations.sh: lists the string literals of the files named
# that a person would read without a translation: a literal with Slovak or
# Czech letters outside tr(), translate() and QT_TRANSLATE_NOOP(), or a
# literal handed straight to a setter that shows it. A line with the comment
# marker "not translated" is left alone. Exit 1 when any is found.
use strict;
use warnings;
use utf8;

my $found = 0;
my $str = qr/"(?:[^"\\\n]|\\.)*"/;
my $parens;
$parens = qr/\((?:[^()"']++|$str|'(?:[^'\\]|\\.)*'|(??{$parens}))*\)/;
my $shown = qr/(?:setText|setWindowTitle|setToolTip|setStatusTip|setPlaceholderText|setLabelText
               |addAction|addMenu|setTitle|setHeaderData|setStatus|setStatusText|setCaption
               |QMessageBox::\w+|QMessageBox\s+\w+|QLabel|QPushButton|QCheckBox|QRadioButton
               |QGroupBox|QAction|setTabText|addTab|setItemText|addItem|message|setTitleText
               |setHorizontalHeaderLabels|setVerticalHeaderLabels|setWindowIconText)/x;
# Words of the catalogue's Slovak and Czech texts that no English translation
# uses (a file named by SLOVAK_WORDS, one a line): a plain-ASCII literal
# holding one is a Slovak text too ("Trasa / riadok").
my $words;
if (my $list = $ENV{SLOVAK_WORDS}) {
    open(my $wh, '<:encoding(UTF-8)', $list) or die "$list: $!";
    my @w = grep { length } split /\s+/, do { local $/; <$wh> };
    close $wh;
    $words = '(?<![\p{L}\d_])(?:' . join('|', map { quotemeta } @w) . ')(?![\p{L}\d_])' if @w;
}
my $fieldname = qr/(?:title|text|prompt|caption|defaultText|\w*[Tt]itle)\b/;
my $field = qr/\.?\b$fieldname\s*=\s*(?:QStringLiteral\s*\(\s*)?$/;

for my $file (@ARGV) {
    open(my $fh, '<:encoding(UTF-8)', $file) or next;
    local $/;
    my $text = <$fh>;
    close $fh;
    # Lines marked as format texts vanish (their line breaks stay).
    $text =~ s/^.*not translated.*$//mg;
    # Comments vanish, string literals stay.
    $text =~ s{($str)|//[^\n]*|/\*.*?\*/}{defined $1 ? $1 : ($& =~ tr/\n//dr =~ s/[^\n]//gr)}gse;
    # A text marked for the catalogue but put straight where a person reads
    # it is never looked up: a setter that shows it, or a shown field of a
    # named object (designated initialisers of tables such as the commands',
    # looked up where they are shown, are left alone).
    while ($text =~ /(?:$shown\s*\(\s*(?:\{\s*)?|(?:\w|\)|\])(?:\.|->)$fieldname\s*=\s*)(?:QT_TRANSLATE_NOOP3?|QT_TR_NOOP)\s*\(\s*(?:$str\s*,\s*)?($str)/g) {
        my $line = 1 + (substr($text, 0, $-[0]) =~ tr/\n//);
        print "$file:$line: $1 (marked for the catalogue, never looked up)\n";
        $found = 1;
    }
    # The calls that translate vanish, keeping their line breaks.
    $text =~ s{\b(?:tr|translate|QT_TRANSLATE_NOOP3?|QT_TR_NOOP)\s*$parens}{my $m = $&; "X" . ("\n" x ($m =~ tr/\n//))}ge;
    my @lines = split /\n/, $text, -1;
    for my $i (0 .. $#lines) {
        my $line = $lines[$i];
        next if $line =~ /^\s*#\s*include/;
        while ($line =~ /($str)/g) {
            my $lit = $1;
            my $before = substr($line, 0, $-[0]);
            my $bad = $lit =~ /[\x{C0}-\x{17F}]/;
            # ... unless it is a file's name or an object's name.
            $bad ||= defined $words && ($lit =~ s/\\./ /gr) =~ /$words/
                && $lit !~ /^"[\w.-]+\.\w{1,4}"$/
                && $before !~ /setObjectName\s*\(\s*(?:QStringLiteral\s*\(\s*)?$/;
            $bad ||= $lit =~ /[A-Za-z]{2}/ && ($before =~ /$shown\s*\(\s*(?:\{\s*)?(?:QStringLiteral\s*\(\s*)?$/ || $before =~ $field);
            # A message box's title: the text before its icon.
            my $after = substr($line, $+[0]);
            $bad ||= $lit =~ /[A-Za-z]{2}/ && $after =~ /^\s*\)?\s*,\s*Icon::/;
            if ($bad) {
                print "$file:" . ($i + 1) . ": $lit\n";
                $found = 1;
            }
        }
    }
}
exit $found;
