// Keeps the game object library non-empty before the game folders have code.
