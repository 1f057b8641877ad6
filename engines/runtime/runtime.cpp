// Run time of the engines: formatted records, list-directed reads and numbered units.
