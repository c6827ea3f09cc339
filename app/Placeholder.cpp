// Defines one mutable flag with external linkage and no logic.
bool kestrelpadAppLinked = true;
