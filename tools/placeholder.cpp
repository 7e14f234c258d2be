// Placeholder until the game-file writer lands.
