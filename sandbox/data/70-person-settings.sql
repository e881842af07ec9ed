-- The users' uploaded avatars (the latest of each user; "user_icon_apply"). users.icon holds
-- the address the web host serves it at.
CREATE TABLE user_icons (
    uid INTEGER PRIMARY KEY,
    version INTEGER NOT NULL,
    content_type TEXT NOT NULL,
    bytes BLOB NOT NULL
);
