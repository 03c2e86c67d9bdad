#!/usr/bin/env bash
# The desktop entries of both programs and the library file type they open are valid for the
# desktop: desktop-file-validate accepts the entries, and the shared MIME database takes the type,
# recognising a library by its name and by its header.
# Usage: validate_entries.sh <source folder>
set -euo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

desktop-file-validate "$src/partshelf/resources/partshelf.desktop" "$src/classic/app/partshelf1.desktop"
for entry in "$src/partshelf/resources/partshelf.desktop" "$src/classic/app/partshelf1.desktop"; do
  grep -qx 'MimeType=application/x-orvane-library;' "$entry" || { echo "FAIL: $entry opens no libraries"; exit 1; }
  grep -q '^Exec=[^ ]* %f$' "$entry" || { echo "FAIL: $entry takes no file"; exit 1; }
done

mkdir -p "$tmp/mime/packages"
cp "$src/partshelf/resources/orvane-library.xml" "$tmp/mime/packages/"
update-mime-database "$tmp/mime" >/dev/null 2>&1
grep -q '^application/x-orvane-library:\*\.lib$' "$tmp/mime/globs" || { echo "FAIL: no *.lib glob"; exit 1; }
for header in '[Libraries]' '[Library]'; do
  grep -qF "$header" "$tmp/mime/magic" || { echo "FAIL: no magic for $header"; exit 1; }
done
echo PASS
