// Placeholder so the game library has a source until its behaviours land.
