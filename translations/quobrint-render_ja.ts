<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>RenderCommand</name>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="29"/>
        <source>usage: quobrint-render [OPTION...] DESIGN OUT.png|OUT.svg|OUT.qrw
       quobrint-render -o DIR [-f png|svg] [-j N] [OPTION...] DESIGN...
       quobrint-render --help | --version
</source>
        <translation>使い方: quobrint-render [オプション...] デザイン 出力.png|出力.svg|出力.qrw
       quobrint-render -o フォルダー [-f png|svg] [-j N] [オプション...] デザイン...
       quobrint-render --help | --version
</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="44"/>
        <source>Draw at N times the board&apos;s size, N from 1 to 8 (default 1).</source>
        <translation>ボードの N 倍の大きさで描きます。N は 1 から 8 (既定は 1)。</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="45"/>
        <source>Draw every DESIGN given into DIR, each as its file name with the format&apos;s suffix.</source>
        <translation>指定したデザインをすべてフォルダーに描きます。ファイル名はデザインのファイル名に形式の拡張子を付けたものです。</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="46"/>
        <source>With -o: the format, png or svg (default png).</source>
        <translation>-o と共に: 形式。png か svg (既定は png)。</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="47"/>
        <source>With -o: draw on N threads (default: the number of processors).</source>
        <translation>-o と共に: N 本のスレッドで描きます (既定はプロセッサーの数)。</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="48"/>
        <source>Show this help and exit.</source>
        <translation>このヘルプを表示して終了します。</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="49"/>
        <source>Show the program&apos;s version and exit.</source>
        <translation>プログラムのバージョンを表示して終了します。</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="69"/>
        <source>--%1 takes one whole number from %2 to %3</source>
        <translation>--%1 には %2 から %3 までの整数を 1 つ指定してください</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="83"/>
        <source>cannot be read</source>
        <translation>読み込めません</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="85"/>
        <source>not a file</source>
        <translation>ファイルではありません</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="87"/>
        <source>holds more steps than a design can</source>
        <translation>デザインに入るステップの数を超えています</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="89"/>
        <source>not a Quobrint design file</source>
        <translation>Quobrint のデザイン ファイルではありません</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="115"/>
        <source>--scale goes with png</source>
        <translation>--scale は png にだけ使えます</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="125"/>
        <source>-o takes one folder, -f one of: %1</source>
        <translation>-o にはフォルダーを 1 つ、-f には次のどれかを指定してください: %1</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="134"/>
        <source>no design given</source>
        <translation>デザインが指定されていません</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="144"/>
        <source>%1 and %2 would both be written to %3</source>
        <translation>%1 と %2 が同じ %3 に書き出されてしまいます</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="152"/>
        <source>-f and -j go with -o</source>
        <translation>-f と -j は -o と共に使います</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="156"/>
        <source>give one design and one output file</source>
        <translation>デザインと出力ファイルを 1 つずつ指定してください</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="160"/>
        <source>the output&apos;s name must end in one of: %1</source>
        <translation>出力ファイル名の拡張子は次のどれかにしてください: %1</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="175"/>
        <source>no such file</source>
        <translation>ファイルがありません</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="193"/>
        <source>the design cannot be saved</source>
        <translation>このデザインは保存できません</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="200"/>
        <source>cannot write %1: %2</source>
        <translation>%1 を書き出せません: %2</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="247"/>
        <source>A design file (.qrw), or a picture the program wrote, which carries its design.</source>
        <translation>デザイン ファイル (.qrw)、またはこのプログラムが書き出した、デザインを含む画像。</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="248"/>
        <source>The picture to write; its suffix gives the format.</source>
        <translation>書き出す画像。拡張子で形式が決まります。</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="250"/>
        <source>Draws Quobrint fly designs into pictures without opening a window.</source>
        <translation>Quobrint の毛鉤デザインを、ウィンドウを開かずに画像に描きます。</translation>
    </message>
    <message>
        <location filename="../src/app/RenderCommand.cpp" line="276"/>
        <source>cannot make the folder %1</source>
        <translation>フォルダー %1 を作れません</translation>
    </message>
</context>
</TS>
