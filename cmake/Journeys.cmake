# Every journey is a test.
