#!/usr/bin/env bash
# Regenerates the Mono-written save samples beside this script (needs mcs and mono).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mcs -nologo -out:"$work/SaveSampleWriter.exe" "$here/make_samples.cs"
mcs -nologo -define:OTHER_VERSION -out:"$work/Gatebreaker.Legacy.exe" "$here/make_samples.cs"
mono "$work/SaveSampleWriter.exe" "$here" mono
mono "$work/Gatebreaker.Legacy.exe" "$here" legacy
