// The shared test fixtures of the host and the modules live in this library.
