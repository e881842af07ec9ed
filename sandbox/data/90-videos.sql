-- The Video tab's feed: the games with a short video, in feed order. Each has its video
-- ("/video/<gameid>.mp4") and first frame ("/frame/<gameid>.jpeg") on the video host.
CREATE TABLE video_feed (
    gameid INTEGER PRIMARY KEY,
    sort INTEGER NOT NULL
);
INSERT INTO video_feed (gameid, sort) VALUES
    (101, 1), (201, 2), (301, 3), (102, 4), (202, 5), (302, 6), (103, 7),
    (203, 8), (303, 9), (104, 10), (204, 11), (304, 12), (105, 13), (205, 14);
