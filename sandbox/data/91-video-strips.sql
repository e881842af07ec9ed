-- Videos for every game of the BT page's video strip ("热门视频": 101, 106, 108), so that each
-- of its cards plays; the H5 strip's games stay without one and show their first frame only.
UPDATE games SET video_url = '{web}/video/' || gameid || '.mp4' WHERE gameid IN (106, 108);
