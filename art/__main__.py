"""python3 -m art bake | contact: see docs/ART.md."""
import argparse
import os
import sys
import time
from pathlib import Path

from art.pipeline import BakeError
from art.pipeline.contact import MOMENTS, contact_sheet
from art.pipeline.oven import MANIFEST, Oven
from art.pipeline.recipes import inputs

PACKAGE = Path(__file__).resolve().parent
PROJECT = PACKAGE.parent


def parse_arguments():
    parser = argparse.ArgumentParser(prog="python3 -m art")
    parser.add_argument("--build", type=Path, default=PROJECT / "build", help="the build folder (default: build)")
    commands = parser.add_subparsers(dest="command", required=True)
    bake = commands.add_parser("bake", help="bring the build folder's res/ up to date")
    bake.add_argument("--depfile", type=Path, help="where to list what the bake read, for the build to rerun it on a change")
    contact = commands.add_parser("contact", help="draw frames, pictures and layouts side by side")
    contact.add_argument("patterns", nargs="+", help="part of the name of a frame, sheet, picture or layout; * is a wildcard")
    contact.add_argument("-o", "--output", type=Path, required=True)
    contact.add_argument("--zoom", type=float, default=1.5)
    contact.add_argument("--ground", default="#6d6a58", help="the colour behind")
    contact.add_argument("--stage", type=int, nargs=2, default=(170, 170), help="the width and height shown of a layout")
    contact.add_argument("--moments", type=int, default=MOMENTS, help="stills for each clip of a layout")
    return parser.parse_args()


def main():
    arguments = parse_arguments()
    oven = Oven(PACKAGE, os.environ.get("VELMORA_BAKE_CACHE") or PROJECT / "build" / "bake-cache")
    if arguments.command == "contact":
        look = (arguments.zoom, arguments.ground, arguments.stage, arguments.moments)
        arguments.output.write_bytes(contact_sheet(oven.catalogue(), arguments.patterns, *look))
        return
    started = time.monotonic()
    folder = arguments.build / "res"
    if written := oven.fill(folder):
        print(f"-- Baked {written} files in {time.monotonic() - started:.1f} s")
    if arguments.depfile:
        write_depfile(arguments.depfile, folder / MANIFEST)


def write_depfile(path, manifest):
    """Lists what the bake read, as the target of the manifest; the manifest is touched, so that it is newer."""
    escaped = (str(Path(file).resolve()).replace(" ", "\\ ") for file in inputs(PACKAGE))
    path.write_text(f"{manifest.resolve()}: " + " \\\n  ".join(escaped) + "\n")
    manifest.touch()


if __name__ == "__main__":
    try:
        main()
    except BakeError as error:
        sys.exit(f"art: {error}")
