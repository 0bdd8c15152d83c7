#!/bin/bash
# The command lines the README and the manual show for the desktop programs
# must do what they say. zelvan and morvik take a results file named on their
# command line as the shell does, from the current folder, whatever --home
# says; so `zelvan --home DIR FILE.rad` loads DIR's file only when FILE.rad is
# absolute or begins with DIR/. Exit 1 naming each example that would load
# another file.
#
#   doc_paths_check.sh SOURCE_DIR
src=${1:?usage: doc_paths_check.sh SOURCE_DIR}
status=0
examples=0
while IFS= read -r hit; do
    examples=$((examples + 1))
    where=${hit%%:\`*}
    line=${hit#*:\`}
    line=${line%\`}
    read -r -a words <<< "$line"
    home=${words[2]}
    file=${words[3]}
    case $file in
        /*|"$home"/*) ;;
        *)
            echo "$where: \`$line\` loads $file from the current folder, not from $home"
            status=1
            ;;
    esac
done < <(cd "$src" && grep -onE '`(zelvan|morvik) --home [^ `]+ [^ `]+\.rad`' README.md docs/manual/*/*.md)
if [ "$examples" -eq 0 ]; then
    echo "no example of a results file on the desktop programs' command line found"
    exit 1
fi
exit $status
