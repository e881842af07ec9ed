-- The games each user opened ("gameinfo" with a live session), newest first in "community_game_track";
-- opened: seconds since 1970. A user keeps at most 100 tracks.
CREATE TABLE game_tracks (
    uid INTEGER NOT NULL,
    gameid INTEGER NOT NULL,
    opened INTEGER NOT NULL,
    PRIMARY KEY (uid, gameid)
);

-- demo002 visited three games before.
INSERT INTO game_tracks (uid, gameid, opened) VALUES
    (10002, 201, 1700000300),
    (10002, 102, 1700000200),
    (10002, 303, 1700000100);
