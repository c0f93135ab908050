<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../src/ui/app/CommandLine.cpp" line="29"/>
        <source>Quobrint: plan artificial fishing flies on a hook.</source>
        <translation>Quobrint: 針の上に毛鉤（フライ）を描いて仕上がりを確かめます。</translation>
    </message>
    <message>
        <location filename="../src/ui/app/CommandLine.cpp" line="30"/>
        <source>Show this help and exit.</source>
        <translation>このヘルプを表示して終了します。</translation>
    </message>
    <message>
        <location filename="../src/ui/app/CommandLine.cpp" line="31"/>
        <source>Show the program&apos;s version and exit.</source>
        <translation>プログラムのバージョンを表示して終了します。</translation>
    </message>
    <message>
        <location filename="../src/ui/app/CommandLine.cpp" line="35"/>
        <source>Design files (.qrw) to open, each in a design window of its own.</source>
        <translation>開くデザインのファイル (.qrw)。ファイルごとにデザイン ウィンドウを開きます。</translation>
    </message>
</context>
</TS>
