"""A store of results by the hash of what they were made from. Several bakes may share it at once."""
import hashlib
import os
from pathlib import Path


def digest(*parts):
    hashed = hashlib.sha256()
    for part in parts:
        data = part if isinstance(part, bytes) else str(part).encode()
        hashed.update(b"%d:" % len(data) + data)
    return hashed.hexdigest()[:32]


def write_atomically(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    draft = path.with_name(f".{path.name}.{os.getpid()}")
    draft.write_bytes(data)
    os.replace(draft, path)


class Cache:
    def __init__(self, folder):
        self._folder = Path(folder)

    def _path(self, key):
        return self._folder / key[:2] / key[2:]

    def __contains__(self, key):
        return self._path(key).exists()

    def __getitem__(self, key):
        return self._path(key).read_bytes()

    def __setitem__(self, key, data):
        write_atomically(self._path(key), data)
