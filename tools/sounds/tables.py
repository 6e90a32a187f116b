"""Readers for the two committed tables that drive the generator."""

import csv
import os

HERE = os.path.dirname(os.path.abspath(__file__))
EFFECTS_TSV = os.path.join(HERE, "effects.tsv")
LINES_TSV = os.path.join(HERE, "lines.tsv")
MUSIC = ("sound/presMix.mp3",)


def _rows(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))


def effects():
    """[{id, name, group, file, folder}] in id order, ids checked to be 0..n-1."""
    rows = _rows(EFFECTS_TSV)
    for row in rows:
        row["id"] = int(row["id"])
        row["group"] = int(row["group"])
    ids = [r["id"] for r in rows]
    if ids != list(range(len(rows))):
        raise ValueError(f"{EFFECTS_TSV}: ids must run 0..{len(rows) - 1} in order")
    for r in rows:
        if r["file"] != r["name"] + ".wav":
            raise ValueError(f"{EFFECTS_TSV}: id {r['id']} file {r['file']!r} is not {r['name']}.wav")
    return rows


def lines():
    """{name: {folder, speaker, words}} of the spoken effects."""
    return {r["name"]: r for r in _rows(LINES_TSV)}


def effect_path(row):
    return f"{row['folder']}/{row['file']}"
