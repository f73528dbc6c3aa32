#pragma once

// Shared constants of the toolkit layer: window modes, key and button codes.

enum ofWindowMode
{
    OF_WINDOW = 0,
    OF_FULLSCREEN = 1,
    OF_GAME_MODE = 2
};

// Key codes delivered to ofBaseApp::keyPressed. Printable keys arrive as their character.
enum
{
    OF_KEY_BACKSPACE = 8,
    OF_KEY_TAB = 9,
    OF_KEY_RETURN = 13,
    OF_KEY_ESC = 27,
    OF_KEY_DEL = 127,

    OF_KEY_F1 = 257,
    OF_KEY_F2 = 258,
    OF_KEY_F3 = 259,
    OF_KEY_F4 = 260,
    OF_KEY_F5 = 261,
    OF_KEY_F6 = 262,
    OF_KEY_F7 = 263,
    OF_KEY_F8 = 264,
    OF_KEY_F9 = 265,
    OF_KEY_F10 = 266,
    OF_KEY_F11 = 267,
    OF_KEY_F12 = 268,

    OF_KEY_LEFT = 356,
    OF_KEY_UP = 357,
    OF_KEY_RIGHT = 358,
    OF_KEY_DOWN = 359,
    OF_KEY_PAGE_UP = 360,
    OF_KEY_PAGE_DOWN = 361,
    OF_KEY_HOME = 362,
    OF_KEY_END = 363,
    OF_KEY_INSERT = 364
};

// Pointer buttons delivered to the pointer handlers.
enum
{
    OF_MOUSE_BUTTON_LEFT = 0,
    OF_MOUSE_BUTTON_RIGHT = 1,
    OF_MOUSE_BUTTON_MIDDLE = 2
};
