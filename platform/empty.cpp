// Placeholder for a platform concern that has no sources yet.
