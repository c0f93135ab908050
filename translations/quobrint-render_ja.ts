<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>RenderCommand</name>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="50"/>
        <source>Draw at N times the board&apos;s size, N from 1 to 8 (default 1).</source>
        <translation>ボードの N 倍の大きさで描きます。N は 1 から 8 (既定は 1)。</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="55"/>
        <source>Draw every DESIGN given into DIR, each as its file name with the format&apos;s suffix.</source>
        <translation>指定したデザインをすべてフォルダーに描きます。ファイル名はデザインのファイル名に形式の拡張子を付けたものです。</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="57"/>
        <source>With -o: draw on N threads (default: the number of processors).</source>
        <translation>-o と共に: N 本のスレッドで描きます (既定はプロセッサーの数)。</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="58"/>
        <source>Show this help and exit.</source>
        <translation>このヘルプを表示して終了します。</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="59"/>
        <source>Show the program&apos;s version and exit.</source>
        <translation>プログラムのバージョンを表示して終了します。</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="79"/>
        <source>--%1 takes one whole number from %2 to %3</source>
        <translation>--%1 には %2 から %3 までの整数を 1 つ指定してください</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="93"/>
        <source>cannot be read</source>
        <translation>読み込めません</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="95"/>
        <source>not a file</source>
        <translation>ファイルではありません</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="97"/>
        <source>holds more steps than a design can</source>
        <translation>デザインに入るステップの数を超えています</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="99"/>
        <source>not a Quobrint design file</source>
        <translation>Quobrint のデザイン ファイルではありません</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="94"/>
        <source>the picture carries no design</source>
        <translation>画像はデザインを持っていません</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="96"/>
        <source>the picture is cut short</source>
        <translation>画像が途中で切れています</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="98"/>
        <source>the picture&apos;s format is broken</source>
        <translation>画像の形式が壊れています</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="100"/>
        <source>the picture passes the limits of a picture carrying a design</source>
        <translation>デザインを持つ画像の限度を超えています</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="102"/>
        <source>no design in the picture&apos;s first %1 MiB</source>
        <translation>画像の先頭 %1 MiB の中にデザインがありません</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="104"/>
        <source>the design element holds another element</source>
        <translation>デザインの要素が別の要素を含んでいます</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="106"/>
        <source>the design&apos;s text is not base64</source>
        <translation>デザインの文字が base64 ではありません</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="108"/>
        <source>the picture carries more than one design</source>
        <translation>画像がデザインを 2 つ以上持っています</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="110"/>
        <source>a form of picture this program does not read</source>
        <translation>このプログラムが読めない形式の画像です</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="112"/>
        <source>the design the picture carries is damaged</source>
        <translation>画像の持つデザインが壊れています</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="30"/>
        <source>usage: quobrint-render [OPTION...] DESIGN OUT.png|OUT.svg|OUT.pdf|OUT.qrw
       quobrint-render --sheet [--white-boards] DESIGN OUT.pdf|OUT.svg|OUT.png|OUT.html
       quobrint-render --thumbnail SIZE DESIGN OUT.png
       quobrint-render -o DIR [-f png|svg|pdf|html] [-j N] [OPTION...] [--sheet [--white-boards]] DESIGN...
       quobrint-render --help | --version
</source>
        <translation>使い方: quobrint-render [オプション...] デザイン 出力.png|出力.svg|出力.pdf|出力.qrw
       quobrint-render --sheet [--white-boards] デザイン 出力.pdf|出力.svg|出力.png|出力.html
       quobrint-render --thumbnail 大きさ デザイン 出力.png
       quobrint-render -o フォルダー [-f png|svg|pdf|html] [-j N] [オプション...] [--sheet [--white-boards]] デザイン...
       quobrint-render --help | --version
</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="51"/>
        <source>Leave the grid out.</source>
        <translation>方眼を描きません。</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="52"/>
        <source>Keep only the hook and the steps, with a small margin.</source>
        <translation>針とステップの部分だけを、少し余白を付けて切り抜きます。</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="53"/>
        <source>Draw a PNG anti-aliased (SVG and PDF are drawn smooth by their viewers).</source>
        <translation>PNG をなめらかに描きます (SVG と PDF は表示するソフトがなめらかに描きます)。</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="54"/>
        <source>Write the design&apos;s tying sheet (recipe and one picture per step, on A4 pages) instead of its board; as PNG, one file per page.</source>
        <translation>ボードの代わりにデザインのタイイングシート (レシピと手順ごとの図、A4 ページ) を書き出します。PNG ではページごとに 1 ファイルです。</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="56"/>
        <source>With -o: the format, png, svg or pdf (default png).</source>
        <translation>-o と共に: 形式。png、svg、pdf のどれか (既定は png)。</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="127"/>
        <source>--sheet takes none of --scale, --no-grid, --crop, --smooth</source>
        <translation>--sheet には --scale、--no-grid、--crop、--smooth は使えません</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="136"/>
        <source>-o takes one folder, -f one of: %1</source>
        <translation>-o にはフォルダーを 1 つ、-f には次のどれかを指定してください: %1</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="143"/>
        <source>no design given</source>
        <translation>デザインが指定されていません</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="153"/>
        <source>%1 and %2 would both be written to %3</source>
        <translation>%1 と %2 が同じ %3 に書き出されてしまいます</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="231"/>
        <source>%1 would be written over the design %2</source>
        <translation>%1 を書き出すと、元のデザイン %2 が上書きされてしまいます</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="117"/>
        <source>cannot be read: the folder %1 may not be searched</source>
        <translation>読み込めません: フォルダー %1 の中を見る権限がありません</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="161"/>
        <source>-f and -j go with -o</source>
        <translation>-f と -j は -o と共に使います</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="165"/>
        <source>give one design and one output file</source>
        <translation>デザインと出力ファイルを 1 つずつ指定してください</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="169"/>
        <source>the output&apos;s name must end in one of: %1</source>
        <translation>出力ファイル名の拡張子は次のどれかにしてください: %1</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="173"/>
        <source>a sheet is written as pdf, svg, png or html</source>
        <translation>タイイングシートは pdf、svg、png、html のどれかで書き出します</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="240"/>
        <source>With --sheet: draw a black design&apos;s boards on white, to spare ink (default: as the design is).</source>
        <translation>--sheet と共に: 黒地のデザインのボードを白地に描きます (インクの節約。既定ではデザインのまま)。</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="240"/>
        <source>--white-boards goes with --sheet</source>
        <translation>--white-boards は --sheet と共に使います</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="186"/>
        <source>no such file</source>
        <translation>ファイルがありません</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="207"/>
        <source>the design cannot be saved</source>
        <translation>このデザインは保存できません</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="214"/>
        <source>cannot write %1: %2</source>
        <translation>%1 を書き出せません: %2</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="261"/>
        <source>A design file (.qrw), or a picture the program wrote, which carries its design.</source>
        <translation>デザイン ファイル (.qrw)、またはこのプログラムが書き出した、デザインを含む画像。</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="262"/>
        <source>The picture to write; its suffix gives the format.</source>
        <translation>書き出す画像。拡張子で形式が決まります。</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="264"/>
        <source>Draws Quobrint fly designs into pictures without opening a window.</source>
        <translation>Quobrint の毛鉤デザインを、ウィンドウを開かずに画像に描きます。</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="290"/>
        <source>cannot make the folder %1</source>
        <translation>フォルダー %1 を作れません</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="64"/>
        <source>Write a thumbnail of the fly as a PNG whatever OUT&apos;s name: the hook and the steps without the grid, drawn smooth, the longer side SIZE pixels (1 to 1024), as file managers ask for one.</source>
        <translation>フライのサムネイルを、出力の名前にかかわらず PNG で書きます。グリッドを除いたフックとステップを滑らかに描き、長い辺を SIZE ピクセル (1 から 1024) にします。ファイルマネージャーが求める形です。</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="250"/>
        <source>--thumbnail takes none of the other options</source>
        <translation>--thumbnail には他のオプションは使えません</translation>
    </message>
    <message>
        <location filename="../src/core/cli/RenderCommand.cpp" line="343"/>
        <source>the thumbnail cannot be drawn</source>
        <translation>サムネイルを描けません</translation>
    </message>
</context>
</TS>
