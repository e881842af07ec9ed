-- The pictures players upload with their comments, served at "/upload/comment/<pid>.jpg";
-- size is the picture's bytes (what a user's day may hold is counted by it).
CREATE TABLE comment_upload_pics (
    pid INTEGER PRIMARY KEY AUTOINCREMENT,
    comment_id INTEGER NOT NULL,
    content_type TEXT NOT NULL,
    bytes BLOB NOT NULL,
    size INTEGER NOT NULL
);
