/*
 * Picks the window's position by trying the place beside WorldShip first, then centring or the
 * stored point. It only fills a result, including what should be stored.
 */
#include "app/MainWindowPlacement.h"

namespace {

bool PlaceBesideWorldShip(const MainWindowPlacementInput& in, MainWindowPlacement& out) {
    const RECT& ws = in.worldShip;
    if (!in.worldShipFound || in.screen.cx < 1024 || ws.top < 0 || ws.top + in.dialog.cy > in.screen.cy) return false;
    // The right side is preferred: with WorldShip ending at 1200, a 600 wide dialog fits a 1920
    // screen. Otherwise the left side needs room for the full width.
    if (ws.right + in.dialog.cx <= in.screen.cx)
        out.position = {ws.right, ws.top};
    else if (ws.left >= in.dialog.cx)
        out.position = {ws.left - in.dialog.cx, ws.top + 1};
    else
        return false;
    out.kind = MainWindowPlacement::BesideWorldShip;
    out.store = out.save = true;
    out.toStore = {out.position.x, ws.top + 1};
    return true;
}

}  // namespace

MainWindowPlacement DecideMainWindowPlacement(const MainWindowPlacementInput& in) {
    MainWindowPlacement out;
    if (PlaceBesideWorldShip(in, out)) return out;
    // Tested before the clamping below, which would turn the marker into an ordinary position.
    if (in.stored.x == kNeverPlaced) {
        out.kind = MainWindowPlacement::Centred;
        out.position = {(in.screen.cx - in.dialog.cx) / 2, (in.screen.cy - in.dialog.cy) / 2};
        out.store = true;
        out.toStore = out.position;
        return out;
    }
    POINT p = in.stored;
    if (p.x < 0) p.x = 0;
    if (p.y < 0) p.y = 0;
    // A stored 2500 on a 1920 wide screen becomes 1870.
    if (p.x > in.screen.cx) p.x = in.screen.cx - 50;
    if (p.y > in.screen.cy) p.y = in.screen.cy - 50;
    if (p.x == 0 && p.y == 0) p = {1, 1};
    out.kind = MainWindowPlacement::Stored;
    out.position = p;
    return out;
}
