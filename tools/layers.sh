# What the layer checks share (sourced by tools/check-refhost-layers.sh and
# tools/check-runner-layers.sh): each file's includes of its own tree, judged by the tree's
# ranks. The sourcing script defines
#   rank FOLDER           the folder's rank, lowest first; empty for a folder of no layer
#   other_include FILE FROM TARGET
#                         for an include outside the tree's prefix; answers 1 when refused
# and calls check_layers DIR PREFIX TOP, where TOP is the folder given to files at the tree's
# top (empty: files there are refused).

# Prints the problems of one include of `from`'s file; answers 1 when there are any.
check_include() {
    local file=$1 from=$2 from_rank=$3 target=$4 prefix=$5 top=$6 to to_rank
    case $target in
        */*) to=${target%%/*} ;;
        *) to=$top ;;
    esac
    to_rank=$(rank "$to")
    if [ -z "$to_rank" ]; then
        echo "$file: includes $prefix/$target, which is in no layer of the map"
        return 1
    fi
    if [ "$to" != "$from" ] && [ "$to_rank" -ge "$from_rank" ]; then
        echo "$file: includes $prefix/$target; $from may use only lower layers"
        return 1
    fi
    return 0
}

check_layers() {
    local dir=$1 prefix=$2 top=$3 status=0 file from from_rank target
    for file in $(cd "$dir" && find . -name '*.h' -o -name '*.cpp' -o -name '*.in' | sed 's|^\./||' | sort); do
        case $file in
            */*/*) echo "$file: one level of folders"; status=1; continue ;;
            */*) from=${file%%/*} ;;
            *)
                if [ -z "$top" ]; then
                    echo "$file: every file is in a layer's folder"
                    status=1
                    continue
                fi
                from=$top ;;
        esac
        from_rank=$(rank "$from")
        if [ -z "$from_rank" ]; then
            echo "$file: folder $from is no layer of the map"
            status=1
            continue
        fi
        for target in $(sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*|\1|p' "$dir/$file"); do
            case $target in
                "$prefix"/*) check_include "$file" "$from" "$from_rank" "${target#"$prefix"/}" "$prefix" "$top" || status=1 ;;
                *) other_include "$file" "$from" "$target" || status=1 ;;
            esac
        done
    done
    return $status
}
