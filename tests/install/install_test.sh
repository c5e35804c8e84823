#!/usr/bin/env bash
# Installs a build into a fresh temporary prefix and checks one part of what
# a desktop needs from it:
#   layout    every file in its place; icons of the sizes their folders say
#   desktop   the desktop entry passes desktop-file-validate and names what
#             is installed (program, icon, file types)
#   mime      update-mime-database accepts the types, and a .tlm file (by its
#             name or by its first bytes) and a .scr file get them
#   man       the manual pages render without a warning
#   programs  --help and --version answer without a display, exit 0; an
#             unknown option gives exit 2 and a usage line on stderr
#   metainfo  appstreamcli validates the AppStream metadata (no network),
#             and what it names is installed (desktop entry, programs, types)
#   package   cpack makes a Debian package holding the same files under
#             /usr, with Debian's fields, and lintian (when installed) finds
#             no error in it
# Usage: install_test.sh CHECK CMAKE BUILD_DIR VERSION "PROGRAM..."
# (the programs the build makes: tilmora, tilmora-export, tilmora-image).
# Exit 77 (skipped) when the tool a check needs is missing.
set -euo pipefail
check="$1" cmake="$2" build="$3" version="$4" programs=" $5 "
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

prefix="$(mktemp -d "${TMPDIR:-/tmp}/tilmora-install-XXXXXX")"
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }
need() { command -v "$1" >/dev/null || skip "$1 is not installed"; }
built() { [[ "$programs" == *" $1 "* ]]; }

share="$prefix/share"
icons="$share/icons/hicolor"

# Width and height from a PNG's header.
png_size() {
    local bytes
    bytes=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' \n' ' ')
    set -- $bytes
    echo "$(( ($1 << 24) | ($2 << 16) | ($3 << 8) | $4 ))x$(( ($5 << 24) | ($6 << 16) | ($7 << 8) | $8 ))"
}

case "$check" in
layout)
    files=(share/tilmora/Tilmora.ini share/mime/packages/tilmora.xml)
    if built tilmora; then
        files+=(bin/tilmora share/applications/tilmora.desktop
                share/metainfo/io.tilmora.Tilmora.metainfo.xml
                share/icons/hicolor/scalable/apps/tilmora.svg share/man/man1/tilmora.1)
    fi
    if built tilmora-export; then files+=(bin/tilmora-export share/man/man1/tilmora-export.1); fi
    if built tilmora-image; then files+=(libexec/tilmora/tilmora-image); fi
    for f in "${files[@]}"; do [ -f "$prefix/$f" ] || fail "$f is not installed"; done
    for p in bin/tilmora bin/tilmora-export libexec/tilmora/tilmora-image; do
        if [ -e "$prefix/$p" ] && [ ! -x "$prefix/$p" ]; then fail "$p is not executable"; fi
    done
    cmp -s "$source_dir/Tilmora.ini" "$share/tilmora/Tilmora.ini" ||
        fail "the installed Tilmora.ini is not the repository's"
    if built tilmora; then
        for n in 16 32 48 128 256; do
            icon="$icons/${n}x${n}/apps/tilmora.png"
            [ -f "$icon" ] || fail "no ${n}px icon"
            [ "$(png_size "$icon")" = "${n}x${n}" ] ||
                fail "the ${n}px icon is $(png_size "$icon")"
        done
        grep -q '<svg' "$icons/scalable/apps/tilmora.svg" || fail "the scalable icon is no SVG"
    fi
    # The manual pages have their placeholders filled in.
    if grep -l '@[A-Z_]*@' "$share"/man/man1/* 2>/dev/null; then fail "placeholder left in a manual page"; fi
    ;;
desktop)
    built tilmora || skip "the editor is not built"
    need desktop-file-validate
    entry="$share/applications/tilmora.desktop"
    desktop-file-validate "$entry" || fail "desktop-file-validate refused the entry"
    value() { sed -n "s/^$1=//p" "$entry"; }
    [ "$(value Exec)" = "tilmora %F" ] || fail "Exec is '$(value Exec)'"
    [ -x "$prefix/bin/$(value Exec | cut -d' ' -f1)" ] || fail "Exec names no installed program"
    [ -f "$icons/48x48/apps/$(value Icon).png" ] || fail "Icon names no installed icon"
    grep -q '^Categories=.*Graphics;' "$entry" || fail "not in the Graphics category"
    for type in image/x-tilmora image/x-zx-spectrum-screen; do
        value MimeType | tr ';' '\n' | grep -qx "$type" || fail "MimeType lacks $type"
        grep -q "type=\"$type\"" "$share/mime/packages/tilmora.xml" ||
            fail "$type is not defined by the installed types"
    done
    ;;
mime)
    need update-mime-database
    update-mime-database "$share/mime" || fail "update-mime-database refused the types"
    for type in image/x-tilmora image/x-zx-spectrum-screen; do
        [ -f "$share/mime/$type.xml" ] || fail "$type is not in the database"
    done
    grep -q ':image/x-tilmora:\*\.tlm$' "$share/mime/globs2" || fail "no *.tlm glob"
    grep -q ':image/x-zx-spectrum-screen:\*\.scr$' "$share/mime/globs2" || fail "no *.scr glob"

    # How the desktop sees files, through GIO with only this prefix's types
    # (and the system's, for comparison) known.
    need gio
    files="$prefix/files"
    mkdir -p "$files"
    cp "$source_dir/docs/scene.tlm" "$files/scene.tlm"
    cp "$source_dir/docs/scene.tlm" "$files/graphic-without-ending"
    head -c 6912 /dev/zero >"$files/screen.scr"
    printf 'plain words\n' >"$files/notes.txt"
    type_of() {
        XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$prefix/nowhere" \
            gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
    }
    for case in scene.tlm:image/x-tilmora graphic-without-ending:image/x-tilmora \
                screen.scr:image/x-zx-spectrum-screen notes.txt:text/plain; do
        name="${case%%:*}" want="${case#*:}"
        got="$(type_of "$files/$name")"
        [ "$got" = "$want" ] || fail "$name is reported as '$got', not $want"
    done
    ;;
man)
    built tilmora || built tilmora-export || skip "no program is built"
    need man
    for page in "$share"/man/man1/*.1; do
        out="$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>"$prefix/warnings")" ||
            fail "man could not render $(basename "$page")"
        if [ -s "$prefix/warnings" ]; then
            cat "$prefix/warnings" >&2
            fail "warnings while rendering $(basename "$page")"
        fi
        program="$(basename "$page" .1)"
        grep -q "^NAME" <<<"$out" || fail "$program's page has no NAME section"
        grep -Eq "^ +$program +- " <<<"$out" || fail "$program's page does not name it"
        grep -q "Tilmora $version" <<<"$out" || fail "$program's page does not give version $version"
    done
    ;;
programs)
    built tilmora || built tilmora-export || skip "no program is built"
    run() { env -u DISPLAY -u WAYLAND_DISPLAY "$@"; }
    if built tilmora; then
        tilmora="$prefix/bin/tilmora"
        out="$(run "$tilmora" --help)" || fail "tilmora --help failed"
        [[ "$out" == "Usage: tilmora "* ]] || fail "tilmora --help printed: $out"
        out="$(run "$tilmora" --version)" || fail "tilmora --version failed"
        [ "$(head -n 1 <<<"$out")" = "tilmora $version" ] || fail "tilmora --version printed: $out"
        grep -q "^tilmora-image sandbox: " <<<"$out" || fail "tilmora --version names no sandbox: $out"
        status=0
        out="$(run "$tilmora" --no-such-option 2>"$prefix/stderr")" || status=$?
        [ "$status" = 2 ] || fail "an unknown option gave exit $status"
        [ -z "$out" ] || fail "an unknown option printed on stdout: $out"
        grep -q "^Usage: tilmora " "$prefix/stderr" || fail "no usage line on stderr"
    fi
    if built tilmora-export; then
        out="$(run "$prefix/bin/tilmora-export" --help)" || fail "tilmora-export --help failed"
        grep -q "tilmora-export" <<<"$out" || fail "tilmora-export --help printed: $out"
        run "$prefix/bin/tilmora-export" --version >/dev/null || fail "tilmora-export --version failed"
        if built tilmora-image; then
            # Installed, the converter finds its picture helper in libexec.
            run "$prefix/bin/tilmora-export" "$source_dir/docs/scene.tlm" "$prefix/scene.png" ||
                fail "the installed tilmora-export could not write a picture"
            run "$prefix/bin/tilmora-export" "$prefix/scene.png" "$prefix/back.tlm" ||
                fail "the installed tilmora-export could not read a picture"
        fi
    fi
    ;;
metainfo)
    built tilmora || skip "the editor is not built"
    need appstreamcli
    metainfo="$share/metainfo/io.tilmora.Tilmora.metainfo.xml"
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused the metadata"
    tag() { sed -n "s|^ *<$1[^>]*>\\(.*\\)</$1>$|\\1|p" "$metainfo"; }
    [ -f "$share/applications/$(tag launchable)" ] || fail "the launchable names no installed desktop entry"
    [ "$(tag binary | sort | tr '\n' ' ')" = "tilmora tilmora-export " ] ||
        fail "the binaries provided are: $(tag binary)"
    for program in $(tag binary); do
        [ -x "$prefix/bin/$program" ] || fail "$program is provided but not installed"
    done
    entry_types="$(sed -n 's/^MimeType=//p' "$share/applications/tilmora.desktop" | tr ';' '\n' | sed '/^$/d' | sort)"
    [ "$(tag mediatype | sort)" = "$entry_types" ] ||
        fail "the media types provided are not the desktop entry's: $(tag mediatype)"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "no release $version"
    ;;
package)
    need dpkg-deb
    need dpkg-shlibdeps
    cpack="$(dirname "$cmake")/cpack"
    [ -x "$cpack" ] || cpack="$(command -v cpack)" || skip "cpack is not installed"
    out="$prefix/package"
    "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$prefix/cpack.log" 2>&1 ||
        { cat "$prefix/cpack.log" >&2; fail "cpack failed"; }
    deb="$(ls "$out"/tilmora_"$version"_*.deb 2>/dev/null | head -n 1)"
    [ -n "$deb" ] || fail "cpack made no tilmora_${version}_*.deb: $(ls "$out")"
    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = tilmora ] || fail "Package is '$(field Package)'"
    [ "$(field Section)" = graphics ] || fail "Section is '$(field Section)'"
    [[ "$(field Maintainer)" == *" <"*"@"*">" ]] || fail "Maintainer is '$(field Maintainer)'"
    depends="$(field Depends)"
    for library in libc6 libstdc++6 $(built tilmora && echo libwxgtk3 libgtk-3-0 libseccomp2 hicolor-icon-theme); do
        [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
    done
    # The same files as the installed tree, under /usr, and Debian's own.
    # (Less the desktop's caches, which installing into a prefix brings up
    # to date there and the package leaves to the system.)
    (cd "$prefix" && find bin libexec share -type f |
        grep -Ev '^share/mime/[^p]|^share/applications/mimeinfo\.cache$|/icon-theme\.cache$' |
        sort) >"$prefix/installed"
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6 }' | sort >"$prefix/packaged"
    for doc in share/doc/tilmora/copyright share/doc/tilmora/changelog.gz; do
        grep -qx "$doc" "$prefix/packaged" || fail "$doc is not in the package"
    done
    # Debian keeps its manual pages compressed.
    sed -i 's|^\(share/man/.*\.1\)$|\1.gz|' "$prefix/installed"
    extra="$(comm -13 "$prefix/installed" "$prefix/packaged" | grep -v '^share/doc/tilmora/' || true)"
    missing="$(comm -23 "$prefix/installed" "$prefix/packaged" || true)"
    [ -z "$missing" ] || fail "not in the package: $missing"
    [ -z "$extra" ] || fail "in the package only: $extra"
    # lintian takes half a minute: scripts/package.sh installs it, the
    # tests use it when it is there.
    if ! command -v lintian >/dev/null; then
        echo "lintian is not installed: the package is not checked by it"
    elif ! lintian --tag-display-limit 0 "$deb" >"$prefix/lintian" 2>&1; then
        cat "$prefix/lintian" >&2
        fail "lintian found errors"
    else
        cat "$prefix/lintian"
    fi
    ;;
*)
    echo "unknown check: $check" >&2
    exit 2
    ;;
esac
echo "ok: $check"
