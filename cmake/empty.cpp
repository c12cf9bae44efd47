// Placeholder for libraries that have no source file yet.
