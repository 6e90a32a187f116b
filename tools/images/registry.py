"""Tables of everything the generator promises: sheet frames and plain images."""

MENU = "menuTexture"
PARTS = "partsTexture"
SHEETS = (MENU, PARTS)

# sheet -> {frame name: (w, h, draw(canvas))}, sizes in points
frames = {MENU: {}, PARTS: {}}
# file name -> (w, h, draw(canvas), master pixels per point)
files = {}


# Frames every match draws (controls, bars, weapons, the first preset's body
# parts): they are packed at the top of their sheet, and the off-screen
# renderer then keeps only the top rows of the sheet a match draws from.
EVERY_MATCH = {
    MENU: frozenset("%s.png" % n for n in (
        "aim ammoBar healthBar ammoBtn grenadeBtn meleeBtn zoomBtn dualBtn wepChangeBtn wepSwitchArea "
        "nadeSwitchArea firePad fireStick movePad moveStick bar blank dot boost flame medPack "
        "head1 body1 arm1 leg3 "
        "ak47 desertEagle gDesertEagle hunting m16 sniper magnum m61 m61B mp5 shotgun tavor tec9 uzi xm8 "
        "laser flamethrower emp smaw rg6 sawgun machete shield grenade gasNade empNade rocket mortar "
        "flare").split()),
    PARTS: frozenset(),
}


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
