package org.gatebreaker.game;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, loading SDL and the game (libmain.so, whose main SDL calls).
 * SDL_ttf, Box2D and the rest are linked into libmain.so.
 */
public class GatebreakerActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"c++_shared", "SDL2", "main"};
    }
}
