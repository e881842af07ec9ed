-- The pictures players upload with their comments, served at "/upload/comment/<pid>.jpg".
CREATE TABLE comment_upload_pics (
    pid INTEGER PRIMARY KEY AUTOINCREMENT,
    comment_id INTEGER NOT NULL,
    content_type TEXT NOT NULL,
    bytes BLOB NOT NULL
);
