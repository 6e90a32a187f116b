"""Tables of everything the generator promises: sheet frames and plain images."""

MENU = "menuTexture"
PARTS = "partsTexture"
SHEETS = (MENU, PARTS)

# sheet -> {frame name: (w, h, draw(canvas))}, sizes in points
frames = {MENU: {}, PARTS: {}}
# file name -> (w, h, draw(canvas), master pixels per point)
files = {}


def frame(sheet, name, w, h):
    def deco(fn):
        add(sheet, name, w, h, fn)
        return fn
    return deco


def add(sheet, name, w, h, fn):
    if name in frames[sheet]:
        raise ValueError("duplicate frame %s in %s" % (name, sheet))
    frames[sheet][name] = (int(w), int(h), fn)


def add_file(name, w, h, fn, ss=8):
    if name in files:
        raise ValueError("duplicate image %s" % name)
    files[name] = (int(w), int(h), fn, ss)
