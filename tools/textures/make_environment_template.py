#!/usr/bin/env python3
"""Writes assets/templates/environment/environment_zone.json, the environment
around the car park: scenery blocks, borders, roads with their exit triggers
and end points, parking strips, the coin-gather trigger and the three world
panels. The layout is authored for a 6 x 8 level; EnvironmentController.Init
moves the pieces to each level (they are moved, never scaled, so the roads
and triggers are long enough for any side up to 24 cells).

Deterministic and standard library only.

    python3 tools/textures/make_environment_template.py
"""
import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
M = "materials/environment/"
X0, Y0 = 6, 8  # layout the template is authored at (Init moves everything)

ROAD_W = 7.0
ROAD_L = 80.0
TRIG_L = 24.0   # covers any side up to 24 cells
TRIG_D = 1.5    # reach outward from the edge line
TRIG_H = 1.2


class Lcg:
    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.s / 4294967296.0


def r3(v):
    return [round(float(c), 4) for c in v]


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, **kw):
    o = {"name": name}
    o.update(kw)
    if pos is not None: o["position"] = r3(pos)
    if rot is not None: o["rotation"] = r3(rot)
    if scale is not None: o["scale"] = r3(scale)
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o


def mesh(name, shape, mat, pos, rot=None, scale=None, **kw):
    return obj(name, pos, rot, scale, [{"type": "MeshFilter", "mesh": shape},
                                       {"type": "MeshRenderer", "material": M + mat}], **kw)


def flat_quad(name, mat, centre, size_x, size_z, yaw=0):
    # Quad is x-y facing -z; pitch 90 lays it in x-z facing up.
    return mesh(name, "Quad", mat, centre, [90, yaw, 0], [size_x, size_z, 1])


def box(name, mat, lo, hi):
    c = [(lo[i] + hi[i]) / 2 for i in range(3)]
    s = [hi[i] - lo[i] for i in range(3)]
    return mesh(name, "Box", mat, c, None, s)


# --- props ----------------------------------------------------------------------------

def tree(name, x, z, crown, size=1.0, kind="round"):
    """A tree as two or three shapes placed straight in the block (no parent object)."""
    h = 1.1 * size
    parts = [mesh(name + "Trunk", "Cylinder", "tree_trunk", [x, h / 2, z], None, [0.22 * size, h / 2, 0.22 * size])]
    if kind == "round":
        parts.append(mesh(name + "Crown", "Sphere", crown, [x, h + 0.6 * size, z], None, [1.5 * size, 1.4 * size, 1.5 * size]))
    else:  # a fir: two stacked, narrowing crowns
        parts.append(mesh(name + "CrownLow", "Sphere", crown, [x, h + 0.35 * size, z], None, [1.3 * size, 1.0 * size, 1.3 * size]))
        parts.append(mesh(name + "CrownHigh", "Sphere", crown, [x, h + 1.05 * size, z], None, [0.8 * size, 0.9 * size, 0.8 * size]))
    return parts


def bush(name, x, z, mat, size=1.0):
    return mesh(name, "Sphere", mat, [x, 0.25 * size, z], None, [0.9 * size, 0.6 * size, 0.9 * size])


def flower_bed(name, x, z, mat):
    return obj(name, [x, 0, z], None, None, None, [
        box("Bed", "kerb", [-0.9, 0.05, -0.45], [0.9, 0.2, 0.45]),
        box("Flowers", mat, [-0.8, 0.2, -0.35], [0.8, 0.32, 0.35]),
    ])


def bench(name, x, z, yaw=0):
    return obj(name, [x, 0, z], [0, yaw, 0], None, None, [
        box("Seat", "bench_wood", [-0.6, 0.32, -0.18], [0.6, 0.4, 0.18]),
        box("Back", "bench_wood", [-0.6, 0.4, 0.12], [0.6, 0.72, 0.18]),
        box("LegL", "lamp", [-0.55, 0.05, -0.15], [-0.47, 0.32, 0.15]),
        box("LegR", "lamp", [0.47, 0.05, -0.15], [0.55, 0.32, 0.15]),
    ])


def lamp(name, x, z, yaw=0):
    return obj(name, [x, 0, z], [0, yaw, 0], None, None, [
        mesh("Post", "Cylinder", "lamp", [0, 1.25, 0], None, [0.1, 1.2, 0.1]),
        box("Arm", "lamp", [-0.05, 2.38, -0.5], [0.05, 2.46, 0.05]),
        box("Head", "lamp_light", [-0.14, 2.3, -0.62], [0.14, 2.4, -0.32]),
    ])


def house(name, x, z, w, d, h, wall, roof, yaw=0):
    return obj(name, [x, 0, z], [0, yaw, 0], None, None, [
        box("Walls", wall, [-w / 2, 0.05, -d / 2], [w / 2, h, d / 2]),
        box("Roof", roof, [-w / 2 - 0.2, h, -d / 2 - 0.2], [w / 2 + 0.2, h + 0.35, d / 2 + 0.2]),
        box("Door", "roof_grey", [-0.35, 0.05, -d / 2 - 0.02], [0.35, 1.2, -d / 2]),
        box("WindowL", "window", [-w / 2 + 0.4, h * 0.5, -d / 2 - 0.02], [-w / 2 + 1.1, h * 0.5 + 0.6, -d / 2]),
        box("WindowR", "window", [w / 2 - 1.1, h * 0.5, -d / 2 - 0.02], [w / 2 - 0.4, h * 0.5 + 0.6, -d / 2]),
    ])


# --- blocks: ground with a pavement along the roads ------------------------------------

def block_ground(pave_lo, pave_hi, grass_lo, grass_hi):
    return [box("Pavement", "pavement", [pave_lo[0], -0.05, pave_lo[1]], [pave_hi[0], 0.06, pave_hi[1]]),
            box("Lawn", "grass", [grass_lo[0], -0.05, grass_lo[1]], [grass_hi[0], 0.1, grass_hi[1]])]


# Scenery groups: one per block of ten levels, cycling through four seasons.
SEASONS = [("leaves_green", "round", "flowers_red"), ("leaves_autumn", "round", "flowers_yellow"),
           ("leaves_blossom", "round", "flowers_red"), ("leaves_snow", "fir", "flowers_yellow")]
GROUPS = 16


def group_props(k, area, count, seed, extra):
    """Trees scattered over `area` ((x0, z0), (x1, z1)) in block-local units."""
    crown, kind, flowers = SEASONS[(k - 1) % 4]
    rng = Lcg(seed * 97 + k * 31)
    (x0, z0), (x1, z1) = area
    items = []
    for i in range(count):
        x = x0 + (x1 - x0) * (i + 0.2 + 0.6 * rng.next()) / count
        z = z0 + (z1 - z0) * rng.next()
        size = 0.85 + 0.4 * rng.next()
        alt = crown if rng.next() < 0.7 else "leaves_dark"
        if kind == "fir":
            alt = crown
        items += tree("Tree%d" % (i + 1), x, z, alt, size, kind)
    for j, (kind_, x, z) in enumerate(extra):
        if kind_ == "bed":
            items.append(flower_bed("FlowerBed%d" % (j + 1), x, z, flowers))
        elif kind_ == "bush":
            items.append(bush("Bush%d" % (j + 1), x, z, crown if kind != "fir" else "leaves_dark"))
    return items


def street_trees(spots, prefix):
    """Small trees on the pavement beside the road, the scenery nearest the car park."""
    items = []
    for i, (x, z) in enumerate(spots, 1):
        items += tree("%s%d" % (prefix, i), x, z, "leaves_green" if i % 2 else "leaves_dark", 0.8)
    return items


def scatter(area, count, seed):
    """Always-on green trees over `area` in block-local units."""
    rng = Lcg(seed * 7919 + 13)
    (x0, z0), (x1, z1) = area
    items = []
    for i in range(count):
        x = x0 + (x1 - x0) * (i + 0.2 + 0.6 * rng.next()) / count
        z = z0 + (z1 - z0) * rng.next()
        size = 0.9 + 0.4 * rng.next()
        items += tree("BaseTree%d" % (i + 1), x, z, "leaves_green" if rng.next() < 0.6 else "leaves_dark", size)
    return items


def groups_for(block, area, count, seed, extra):
    if count == 0 and not extra:
        return []
    out = []
    for k in range(1, GROUPS + 1):
        gid = "%s_g%d" % (block, k)
        out.append(obj("%sGroup%d" % (block.capitalize(), k), children=group_props(k, area, count, seed, extra),
                       id=gid, active=(k == 1)))
    return out


def scenery_top():
    # Block at (0, 0, Y + 5): the top road's far side is local z = ROAD_W - 5.
    near = ROAD_W - 5
    kids = block_ground([0, near], [60, 60], [1.5, near + 1.5], [60, 60])
    kids += [lamp("Lamp%d" % i, x, near + 0.6, 0) for i, x in enumerate([1.2, 7.2, 13.2, 19.2], 1)]
    kids += [house("House1", 4.5, near + 8.0, 4, 3, 2.6, "house_wall", "roof_red"),
             house("House2", 11.0, near + 8.5, 5, 3.2, 3.2, "house_wall2", "roof_grey"),
             house("House3", 17.0, near + 7.8, 3.6, 3, 2.4, "house_wall", "roof_red")]
    kids += [bench("Bench1", 9.0, near + 2.2, 0)]
    kids += scatter(((1.5, near + 3.5), (20.0, near + 7.0)), 5, 1)
    kids += street_trees([(x, near + 1.0) for x in (3.0, 10.5, 16.5)], "TopStreetTree")
    return obj("TopScenery", children=kids, id="topScenery")


def scenery_right():
    # Block at (X + 5, 0, Y): the right road's far side is local x = ROAD_W - 5, the top road above z = 0.
    near = ROAD_W - 5
    kids = block_ground([near, -70], [60, 0], [near + 1.5, -70], [60, -1.5])
    kids += [lamp("Lamp%d" % i, near + 0.6, z, 90) for i, z in enumerate([-2.0, -8.0, -14.0], 1)]
    kids += [house("House1", near + 7.5, -5.0, 3.6, 4, 2.8, "house_wall2", "roof_red", 90)]
    kids += scatter(((near + 2.5, -14.0), (near + 5.0, -1.0)), 2, 2)
    kids += street_trees([(near + 1.0, z) for z in (-4.0, -10.0)], "RightStreetTree")
    return obj("RightScenery", children=kids, id="rightScenery")


def scenery_bottom():
    # Block at (X, 0, -5): the bottom road's far side is local z = 5 - ROAD_W, the right road at x > 0.
    near = 5 - ROAD_W
    kids = block_ground([-70, -70], [0, near], [-70, -70], [-1.5, near - 1.5])
    kids += [lamp("Lamp%d" % i, x, near - 0.6, 180) for i, x in enumerate([-1.2, -7.2, -13.2], 1)]
    kids += scatter(((-14.0, near - 5.0), (-2.5, near - 2.5)), 3, 3)
    return obj("BottomScenery", children=kids, id="bottomScenery")


def scenery_left():
    # Static block beyond the left way out (x < -ROAD_W), above the bottom road (z > 0).
    near = -ROAD_W
    kids = block_ground([-70, 0], [near, 70], [-70, 1.5], [near - 1.5, 70])
    kids += [lamp("Lamp%d" % i, near - 0.6, z, -90) for i, z in enumerate([3.0, 9.0, 15.0, 21.0], 1)]
    kids += [house("House1", near - 7.0, 12.0, 3.6, 4.2, 3.0, "house_wall", "roof_grey", -90)]
    kids += scatter(((near - 6.0, 2.0), (near - 2.5, 22.0)), 3, 4)
    kids += street_trees([(near - 1.0, z) for z in (6.0, 12.0, 18.0)], "LeftStreetTree")
    return obj("LeftScenery", children=kids, id="leftScenery")


def kerb(name, id_, pos, rot, length):
    # A border: a kerb one unit long on its local x, scaled along x by the layout.
    return obj(name, pos, rot, [length, 1, 1], None, [
        box("Kerb", "kerb", [-0.5, -0.03, -0.07], [0.5, 0.05, 0.07])], id=id_)


def trigger(center, size):
    return {"type": "BoxCollider", "isTrigger": True, "center": r3(center), "size": r3(size)}


def build():
    X, Y = X0, Y0
    top_env = obj("TopEnvironment", [0, 0, Y + 5], id="topEnv", children=[
        kerb("TopBorder", "topBorder", [X * 0.5, 0.03, -5 + 0.08], None, X - 1.5),
        scenery_top(),
        *groups_for("top", ((3.0, ROAD_W - 5 + 4.0), (18.0, ROAD_W - 5 + 6.0)), 2, 1,
                    [("bed", 5.0, ROAD_W - 5 + 2.2), ("bush", 14.5, ROAD_W - 5 + 2.0)]),
    ])
    right_env = obj("RightEnvironment", [X + 5, 0, Y], id="rightEnv", children=[
        scenery_right(),
        *groups_for("right", ((ROAD_W - 5 + 4.0, -10.0), (ROAD_W - 5 + 6.0, -2.5)), 1, 2, [("bush", ROAD_W - 5 + 2.2, -6.5)]),
    ])
    bottom_env = obj("BottomEnvironment", [X, 0, -5], id="bottomEnv", children=[
        scenery_bottom(),
        *groups_for("bottom", ((-10.0, 5 - ROAD_W - 4.0), (-4.0, 5 - ROAD_W - 2.5)), 1, 3, []),
    ])
    left_env = obj("LeftEnvironment", [0, 0, 0], id="leftEnv", children=[
        scenery_left(),
        *groups_for("left", ((-ROAD_W - 5.0, 4.0), (-ROAD_W - 3.0, 18.0)), 1, 4, [("bed", -ROAD_W - 2.2, 6.0)]),
    ])

    # Roads: each piece is moved to its corner; its trigger starts on the edge line and reaches
    # outward. The surfaces sit a few thousandths apart in height so that where two roads cross
    # one always draws over the other, and all lie under the parking strips (y >= 0).
    top_road = obj("TopRoad", [-0.25, 0, Y + 0.25], id="topRoad",
                   comps=[trigger([0.25 + TRIG_L / 2, TRIG_H / 2, -0.25 + TRIG_D / 2], [TRIG_L, TRIG_H, TRIG_D])],
                   children=[
                       flat_quad("TopRoadSurface", "road", [0.25 - ROAD_W + ROAD_L / 2, -0.006, -0.25 + ROAD_W / 2],
                                 ROAD_L, ROAD_W),
                       obj("TopRoadEndPoint", [45.25, 0, 2.25], id="topEnd"),
                   ])
    right_road = obj("RightRoad", [X + 0.25, 0, Y + 0.25], id="rightRoad",
                     comps=[trigger([-0.25 + TRIG_D / 2, TRIG_H / 2, -0.25 - TRIG_L / 2], [TRIG_D, TRIG_H, TRIG_L])],
                     children=[
                         flat_quad("RightRoadSurface", "road", [-0.25 + ROAD_W / 2, -0.004, -0.25 + ROAD_W - ROAD_L / 2],
                                   ROAD_L, ROAD_W, 90),
                         obj("RightRoadEndPoint", [2.25, 0, -60.25], id="rightEnd"),
                     ])
    bottom_road = obj("BottomRoad", [X + 0.25, 0, -0.25], id="bottomRoad",
                      comps=[trigger([-0.25 - TRIG_L / 2, TRIG_H / 2, 0.25 - TRIG_D / 2], [TRIG_L, TRIG_H, TRIG_D])],
                      children=[
                          flat_quad("BottomRoadSurface", "road", [-0.25 + ROAD_W - ROAD_L / 2, -0.008, 0.25 - ROAD_W / 2],
                                    ROAD_L, ROAD_W, 180),
                          obj("BottomRoadEndPoint", [-60.25, 0, -2.25], id="bottomEnd"),
                          # Puts the right border's parent origin on the car park's right edge at z = 0.
                          obj("RightBorderHolder", [-0.25, 0, 0.25], children=[
                              kerb("RightBorder", "rightBorder", [0.08, 0.03, Y * 0.5], [0, 90, 0], Y - 1.5)]),
                      ])
    left_road = obj("LeftRoad", [0, 0, 0], children=[
        flat_quad("LeftRoadSurface", "road", [-ROAD_W / 2, -0.002, -ROAD_W + ROAD_L / 2], ROAD_L, ROAD_W, -90),
        obj("LeftExitTrigger", [0, 0, 0], comps=[trigger([-TRIG_D / 2, TRIG_H / 2, TRIG_L / 2], [TRIG_D, TRIG_H, TRIG_L])]),
        obj("LeftOutRoadEndPoint", [-2.5, 0, 60], id="leftEnd"),
    ])

    borders = [
        obj("LeftBorderHolder", [0, 0, 0], children=[
            kerb("LeftBorder", "leftBorder", [-0.08, 0.03, Y * 0.5], [0, 90, 0], Y - 1.5)]),
        # Turned so that the bottom border's local z runs along world x.
        obj("BottomBorderHolder", [0, 0, 0], [0, 90, 0], children=[
            kerb("BottomBorder", "bottomBorder", [0.08, 0.03, X * 0.5], [0, -90, 0], X - 1.5)]),
    ]

    def strip(name, id_, pos, yaw, depth, lift):
        return obj(name, pos, [0, yaw, 0] if yaw else None, [X + 0.5, 1, depth], None, [
            mesh("Pattern", "Quad", "parking_pattern", [0.5, lift, 0.5], [90, 0, 0], [1, 1, 1])], id=id_)

    strips = [
        strip("BottomParking", "bottomParking", [X + 0.25, 0, 4.75], 180, 5, 0.002),
        strip("MiddleParking", "middleParking", [-0.25, 0.01, 4.73], 0, 0.04 if Y < 10 else (Y - 9.5) + 0.04, 0.0),
        strip("TopParking", "topParking", [-0.25, 0, (Y - 5) + 0.25], 0, 5, 0.004),
    ]

    ground = box("Ground", "parking_field", [-70, -0.12, -70], [80, -0.02, 80])

    coins_trigger = obj("CoinsGatherTrigger", [X * 0.5, 0.1, -30], id="coinsTrigger", layer=14,
                        comps=[{"type": "BoxCollider", "isTrigger": True, "center": [0, 0, 0], "size": [0.6, 0.6, 0.6]}])

    panels = [win_canvas(X, Y), lose_canvas(X, Y), start_canvas(X, Y)]

    skins = [{"obj": ["%s_g%d" % (b, k) for b in ("top", "right", "bottom", "left")]} for k in range(1, GROUPS + 1)]

    root = {
        "name": "EnvironmentZone",
        "id": "env",
        "components": [
            {"type": "EnvironmentController",
             "topEnvironment": "topEnv", "rightEnvironment": "rightEnv", "bottomEnvironment": "bottomEnv",
             "leftEnvironment": "leftEnv",
             "leftBorder": "leftBorder", "topBorder": "topBorder", "rightBorder": "rightBorder",
             "bottomBorder": "bottomBorder",
             "topRoad": "topRoad", "rightRoad": "rightRoad", "bottomRoad": "bottomRoad",
             "leftOutRoadEndPoint": "leftEnd", "bottomRoadEndPoint": "bottomEnd", "rightRoadEndPoint": "rightEnd",
             "topRoadEndPoint": "topEnd",
             "bottomParking": "bottomParking", "middleParking": "middleParking", "topParking": "topParking",
             "parkingPatternMaterial": M + "parking_pattern", "parkingFieldMaterial": M + "parking_field",
             "blendDuration": 0.5,
             "coinsGatherTrigger": "coinsTrigger",
             "SkinLeftEnvironment": ["leftScenery"], "SkinTopEnvironment": ["topScenery"],
             "SkinRightEnvironment": ["rightScenery"], "SkinBottomEnvironment": ["bottomScenery"],
             "SkinLeftRoad": ["leftRoadSurface"], "SkinTopRoad": ["topRoadSurface"],
             "SkinRightRoad": ["rightRoadSurface"], "SkinBottomRoad": ["bottomRoadSurface"]},
            {"type": "EnvironmentStartPanel",
             "startCanvas": "startCanvas", "startCanvasGroup": "startCanvas", "startCanvasRect": "startCanvas",
             "titleImage": "titleImage", "tapToPlayText": "tapText",
             "growthDuration": 1.5, "shrinkageDuration": 1.5, "growthScale": 1.1, "shrinkageScale": 0.9,
             "growthEasing": 15, "shrinkageEasing": 15},
            {"type": "EnvironmentWinPanel",
             "winCanvas": "winCanvas", "winCanvasGroup": "winCanvas", "winCanvasRect": "winCanvas",
             "perfectText": "winHeadline", "coinImage": "coinImage", "starPanel": "starPanel",
             "coinsText": "coinsText", "getX3Button": "x3Button", "getX3ButtonText": "x3Caption",
             "videoImage": "videoImage", "noThanksText": "noThanks", "buttonCollider": "x3Button"},
            {"type": "EnvironmentLosePanel",
             "loseCanvas": "loseCanvas", "loseCanvasGroup": "loseCanvas", "loseCanvasRect": "loseCanvas",
             "perfectText": "loseHeadline", "noThanksText": "noThanksLose"},
            {"type": "Skin_level", "skins": skins},
        ],
        "children": [ground, left_env, top_env, right_env, bottom_env, left_road, top_road, right_road, bottom_road,
                     *borders, *strips, coins_trigger, *panels],
    }
    # ids for the road surfaces (the skin lists of the roads)
    top_road["children"][0]["id"] = "topRoadSurface"
    right_road["children"][0]["id"] = "rightRoadSurface"
    bottom_road["children"][0]["id"] = "bottomRoadSurface"
    left_road["children"][0]["id"] = "leftRoadSurface"
    return root


# --- panels ----------------------------------------------------------------------------

def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


def text(value, size, color="#FFFFFF", style="Bold", align="MiddleCenter", best=None, **kw):
    t = {"type": "Text", "text": value, "fontSize": size, "fontStyle": style, "alignment": align, "color": color,
         "raycastTarget": False}
    if best:
        t.update({"resizeTextForBestFit": True, "resizeTextMinSize": best[0], "resizeTextMaxSize": best[1]})
    t.update(kw)
    return t


def image(sprite=None, color=None, preserve=False, raycast=False):
    i = {"type": "Image", "raycastTarget": raycast}
    if sprite: i["sprite"] = "textures/" + sprite
    if color: i["color"] = color
    if preserve: i["preserveAspect"] = True
    return i


def canvas(name, id_, X, Y, children, active=True, alpha=0.0):
    # Flat in the car park: pitch 90 turns the canvas's up onto world +z, 100 units a cell,
    # pivot at the lower left on the car park's corner (0, 0).
    return obj(name, [0, 0.06, 0], [90, 0, 0], [0.01, 0.01, 0.01], [
        rect([0.5, 0.5], [0.5, 0.5], [0, 0], [0, 0], [100 * X, 100 * Y]),
        {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 1},
        {"type": "CanvasGroup", "alpha": alpha, "interactable": True, "blocksRaycasts": True},
    ], children, id=id_, active=active)


def a_of(X, Y):
    return min(X, Y) * 10.0


def win_canvas(X, Y):
    a = a_of(X, Y)
    head_font = int(2 * a / 200 * 126)
    dec_font = int(a / 100 * 72)
    return canvas("WinCanvas", "winCanvas", X, Y, [
        obj("WinBackground", comps=[rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                                    image(color=[0.06, 0.09, 0.16, 0.62])]),
        obj("WinHeadline", id="winHeadline", comps=[
            rect([0.5, 1], [0.5, 1], [0.5, 1], [0, 60 - a], [10 * a, 2 * a]),
            text("WELL DONE!", head_font, "#FFE066", horizontalOverflow="Overflow")]),
        obj("StarPanel", id="starPanel", comps=[
            rect([0.5, 1], [0.5, 1], [0.5, 0.5], [0, -3.5 * a], [1.2 * a, 1.2 * a])], children=[
            obj("StarLeft", comps=[rect([-0.95, -0.2], [-0.05, 0.7], [0.5, 0.5], [0, 0], [0, 0]),
                                   image("star", preserve=True)]),
            obj("StarMiddle", comps=[rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), image("star", preserve=True)]),
            obj("StarRight", comps=[rect([1.05, -0.2], [1.95, 0.7], [0.5, 0.5], [0, 0], [0, 0]),
                                    image("star", preserve=True)]),
        ]),
        obj("CoinImage", id="coinImage", comps=[
            rect([0.5, 1], [0.5, 1], [0.5, 0.5], [-a, 60 - 6 * a], [1.2 * a, 1.2 * a]),
            image("coin", preserve=True)], children=[
            obj("CoinsText", id="coinsText", comps=[
                rect([1, 0], [1, 1], [0, 0.5], [15, 0], [400, 0]),
                text("+0", int(a), "#FFFFFF", align="MiddleLeft", best=[8, 400], supportRichText=True)]),
        ]),
        obj("GetX3Button", id="x3Button", layer=10, tag="WorldSpaceButton", active=False, comps=[
            rect([0.5, 0], [0.5, 0], [0.5, 0], [0, a + 90], [5 * a, 2 * a]),
            # Pressed through the touch handler's ray against layer 10, never by a UI hit as well.
            image("offer_button"),
            {"type": "Button", "targetGraphic": "x3Button",
             "onClick": [{"target": "env", "component": "EnvironmentController", "method": "GetX3Click"}]},
            {"type": "BoxCollider", "center": [0, a, 0], "size": [5 * a, 2 * a, 0]},
        ], children=[
            obj("VideoImage", id="videoImage", comps=[rect([0.05, 0.2], [0.25, 0.8], [0.5, 0.5], [0, 0], [0, 0]),
                                                      image("video_icon", preserve=True)]),
            obj("GetX3ButtonText", id="x3Caption", active=False, comps=[
                rect([0.25, 0.1], [0.95, 0.9], [0.5, 0.5], [0, 0], [0, 0]),
                text("x3 COINS", int(0.9 * a), "#FFFFFF", best=[8, 300], supportRichText=True)]),
        ]),
        obj("NoThanksText", id="noThanks", active=False, comps=[
            rect([0.5, 0], [0.5, 0], [0.5, 0], [0, dec_font * 0.6944444], [10 * a, a]),
            text("No, thanks", dec_font, "#E6E9F0", style="Normal", supportRichText=True)]),
    ])


def lose_canvas(X, Y):
    a = a_of(X, Y)
    head_font = int(2 * a / 200 * 126)
    dec_font = int(1.1 * a / 100 * 72)
    return canvas("LoseCanvas", "loseCanvas", X, Y, [
        obj("LoseBackground", comps=[rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                                     image(color=[0.16, 0.04, 0.05, 0.7])]),
        obj("LoseHeadline", id="loseHeadline", comps=[
            rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -a], [10 * a, 2 * a]),
            text("LEVEL FAILED", head_font, "#FF9A8A", horizontalOverflow="Overflow")]),
        obj("NoThanksTextLose", id="noThanksLose", active=False, comps=[
            rect([0.5, 0], [0.5, 0], [0.5, 0], [0, dec_font * 0.6944444], [10 * a, 1.1 * a]),
            text("Tap to try again", dec_font, "#F2F2F2", style="Normal", supportRichText=True)]),
    ])


def start_canvas(X, Y):
    m = min(X, Y)
    return canvas("StartCanvas", "startCanvas", X, Y, [
        obj("TitleImage", id="titleImage", comps=[rect([0.15, 0.42], [0.85, 0.88], [0.5, 0.5], [0, 0], [0, 0]),
                                                  image("parking_sign", preserve=True)]),
        obj("TapToPlayText", id="tapText", comps=[
            rect([0.5, 0.22], [0.5, 0.22], [0.5, 0.5], [0, 0], [100 * m, 20 * m]),
            text("TAP TO PLAY", int(20 * m / 200 * 126), "#FFFFFF")]),
    ], active=False, alpha=1.0)


def main():
    out = os.path.join(ROOT, "assets/templates/environment/environment_zone.json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    data = json.dumps(build(), indent=1)
    # Short arrays of numbers (positions, sizes, colours) on one line.
    data = re.sub(r"\[\s*(-?[\d.e+-]+(?:,\s*-?[\d.e+-]+)*)\s*\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", data)
    with open(out, "w") as f:
        f.write(data + "\n")
    print("wrote", out, os.path.getsize(out))


if __name__ == "__main__":
    main()
