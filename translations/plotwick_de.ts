<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ColorGrid</name>
    <message>
        <source>Colours</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>outline and fill colour</source>
        <translation>Linien- und Füllfarbe</translation>
    </message>
    <message>
        <source>outline colour</source>
        <translation>Linienfarbe</translation>
    </message>
    <message>
        <source>fill colour</source>
        <translation>Füllfarbe</translation>
    </message>
</context>
<context>
    <name>ColourName</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliv</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsie</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;plotwick --help&apos; for more information.</source>
        <translation>Mehr dazu mit &apos;plotwick --help&apos;.</translation>
    </message>
    <message>
        <source>standard output could not be written: %1</source>
        <translation>die Standardausgabe konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>Standardausgabe</translation>
    </message>
    <message>
        <source>A small, exact editor for simple vector shapes.

Qt&apos;s standard options (-platform, -style, -reverse, -session...) may be given before &apos;--&apos;; everything after &apos;--&apos; is a FILE.

Exit status: 0 when all went well, 1 when a picture could not be read or a file could not be written, 2 when the command line is wrong.</source>
        <translation>Ein kleiner, genauer Editor für einfache Vektorformen.

Die Standardoptionen von Qt (-platform, -style, -reverse, -session …) dürfen vor &apos;--&apos; stehen; alles nach &apos;--&apos; ist eine FILE.

Rückgabewert: 0, wenn alles gut ging, 1, wenn ein Bild nicht gelesen oder eine Datei nicht geschrieben werden konnte, 2, wenn die Befehlszeile falsch ist.</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Zeigt die Hilfe zu den Befehlszeilenoptionen an.</translation>
    </message>
    <message>
        <source>Write FILE&apos;s picture to &lt;png&gt; (&apos;-&apos;: standard output) as it shows, and end without a window.</source>
        <translation>Das Bild aus FILE so, wie es sich zeigt, nach &lt;png&gt; schreiben (&apos;-&apos;: Standardausgabe) und ohne Fenster enden.</translation>
    </message>
    <message>
        <source>The picture (.svg) to open; a new one is saved there if it does not exist.</source>
        <translation>Das zu öffnende Bild (.svg); gibt es die Datei noch nicht, wird dort ein neues gespeichert.</translation>
    </message>
    <message>
        <source>Unknown option: %1</source>
        <translation>Unbekannte Option: %1</translation>
    </message>
    <message>
        <source>one picture FILE at most, not %1: %2</source>
        <translation>höchstens eine Bilddatei FILE, nicht %1: %2</translation>
    </message>
    <message>
        <source>FILE %1 does not exist, and a new picture needs a name that is UTF-8</source>
        <translation>FILE %1 gibt es nicht, und ein neues Bild braucht einen Namen in UTF-8</translation>
    </message>
    <message>
        <source>--export may be given only once</source>
        <translation>--export darf nur einmal angegeben werden</translation>
    </message>
    <message>
        <source>--export needs a picture FILE to export</source>
        <translation>--export braucht eine Bilddatei FILE zum Exportieren</translation>
    </message>
    <message>
        <source>the name of the PNG image %1 is not UTF-8; choose a UTF-8 name</source>
        <translation>der Name der PNG-Grafik %1 ist kein UTF-8; wählen Sie einen Namen in UTF-8</translation>
    </message>
    <message>
        <source>--export %1 would write the image over the picture FILE itself; choose another name for the PNG image</source>
        <translation>--export %1 würde die Grafik über die Bilddatei FILE selbst schreiben; wählen Sie einen anderen Namen für die PNG-Grafik</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;</source>
        <translation>Fehlender Wert nach &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>DrawingArea</name>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Hollow ellipse</source>
        <translation>Leere Ellipse</translation>
    </message>
    <message>
        <source>Filled ellipse</source>
        <translation>Gefüllte Ellipse</translation>
    </message>
    <message>
        <source>Hollow rectangle</source>
        <translation>Leeres Rechteck</translation>
    </message>
    <message>
        <source>Filled rectangle</source>
        <translation>Gefülltes Rechteck</translation>
    </message>
    <message>
        <source>Line from %1, %2 to %3, %4, colour %5</source>
        <translation>Linie von %1, %2 bis %3, %4, Farbe %5</translation>
    </message>
    <message>
        <source>%1 from %2, %3 to %4, %5, outline %6</source>
        <translation>%1 von %2, %3 bis %4, %5, Linie %6</translation>
    </message>
    <message>
        <source>%1 from %2, %3 to %4, %5, outline %6, fill %7</source>
        <translation>%1 von %2, %3 bis %4, %5, Linie %6, Füllung %7</translation>
    </message>
    <message>
        <source>Picture, %1 by %2 pixels</source>
        <translation>Bild, %1 mal %2 Pixel</translation>
    </message>
    <message>
        <source>; selected: %1</source>
        <translation>; ausgewählt: %1</translation>
    </message>
    <message>
        <source>; %L1 selected</source>
        <translation>; %L1 ausgewählt</translation>
    </message>
    <message>
        <source>1 shape</source>
        <translation>1 Form</translation>
    </message>
    <message>
        <source>%L1 shapes</source>
        <translation>%L1 Formen</translation>
    </message>
</context>
<context>
    <name>EditMenu</name>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Take back the last change to the picture</source>
        <translation>Die letzte Änderung am Bild zurücknehmen</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Make the change that was taken back again</source>
        <translation>Die zurückgenommene Änderung erneut vornehmen</translation>
    </message>
    <message>
        <source>Put the whole picture on the clipboard as an image</source>
        <translation>Das ganze Bild als Grafik in die Zwischenablage legen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Raise</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>&amp;Lower</source>
        <translation>Nach u&amp;nten</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederherstellen: %1</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>Put the shapes on the clipboard on top of the picture</source>
        <translation>Die Formen aus der Zwischenablage oben auf das Bild legen</translation>
    </message>
    <message>
        <source>Duplicat&amp;e</source>
        <translation>Dupli&amp;zieren</translation>
    </message>
    <message>
        <source>Copy P&amp;icture</source>
        <translation>&amp;Bild kopieren</translation>
    </message>
    <message>
        <source>Plotwick</source>
        <translation>Plotwick</translation>
    </message>
    <message>
        <source>Nothing could be pasted.</source>
        <translation>Es konnte nichts eingefügt werden.</translation>
    </message>
    <message>
        <source>The shapes on the clipboard come from another program; not all of them could be taken.</source>
        <translation>Die Formen in der Zwischenablage stammen aus einem anderen Programm; nicht alle konnten übernommen werden.</translation>
    </message>
    <message>
        <source>Reading the shapes on the clipboard...</source>
        <translation>Die Formen in der Zwischenablage werden gelesen …</translation>
    </message>
    <message>
        <source>Move the selected shapes to the clipboard</source>
        <translation>Die ausgewählten Formen in die Zwischenablage verschieben</translation>
    </message>
    <message>
        <source>Put a copy of the selected shapes on the clipboard</source>
        <translation>Eine Kopie der ausgewählten Formen in die Zwischenablage legen</translation>
    </message>
    <message>
        <source>Put a copy of the selected shapes beside them</source>
        <translation>Eine Kopie der ausgewählten Formen daneben legen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alle&amp;s auswählen</translation>
    </message>
    <message>
        <source>Select every shape</source>
        <translation>Alle Formen auswählen</translation>
    </message>
    <message>
        <source>De&amp;select</source>
        <translation>Auswahl auf&amp;heben</translation>
    </message>
    <message>
        <source>Select no shape</source>
        <translation>Keine Form auswählen</translation>
    </message>
    <message>
        <source>Delete the selected shapes</source>
        <translation>Die ausgewählten Formen löschen</translation>
    </message>
    <message>
        <source>Move the selected shapes one place up, over the shape above each</source>
        <translation>Die ausgewählten Formen eine Stelle nach oben legen, jede über die Form darüber</translation>
    </message>
    <message>
        <source>Move the selected shapes one place down, under the shape below each</source>
        <translation>Die ausgewählten Formen eine Stelle nach unten legen, jede unter die Form darunter</translation>
    </message>
    <message>
        <source>&amp;Bring to Front</source>
        <translation>Ganz nach &amp;vorn</translation>
    </message>
    <message>
        <source>Move the selected shapes over every other shape</source>
        <translation>Die ausgewählten Formen über alle anderen Formen legen</translation>
    </message>
    <message>
        <source>Send to Bac&amp;k</source>
        <translation>Ganz nach hin&amp;ten</translation>
    </message>
    <message>
        <source>Move the selected shapes under every other shape</source>
        <translation>Die ausgewählten Formen unter alle anderen Formen legen</translation>
    </message>
</context>
<context>
    <name>EditorText</name>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Hollow ellipse</source>
        <translation>Leere Ellipse</translation>
    </message>
    <message>
        <source>Filled ellipse</source>
        <translation>Gefüllte Ellipse</translation>
    </message>
    <message>
        <source>Hollow rectangle</source>
        <translation>Leeres Rechteck</translation>
    </message>
    <message>
        <source>Filled rectangle</source>
        <translation>Gefülltes Rechteck</translation>
    </message>
    <message>
        <source>Raise</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Create line</source>
        <translation>Linie zeichnen</translation>
    </message>
    <message>
        <source>Create ellipse</source>
        <translation>Ellipse zeichnen</translation>
    </message>
    <message>
        <source>Create rectangle</source>
        <translation>Rechteck zeichnen</translation>
    </message>
    <message>
        <source>Create filled ellipse</source>
        <translation>Gefüllte Ellipse zeichnen</translation>
    </message>
    <message>
        <source>Create filled rectangle</source>
        <translation>Gefülltes Rechteck zeichnen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Reshape</source>
        <translation>Form ändern</translation>
    </message>
    <message>
        <source>Recolour</source>
        <translation>Umfärben</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Bring to Front</source>
        <translation>Ganz nach vorn</translation>
    </message>
    <message>
        <source>Send to Back</source>
        <translation>Ganz nach hinten</translation>
    </message>
    <message>
        <source>Picture Size</source>
        <translation>Bildgröße</translation>
    </message>
</context>
<context>
    <name>FileMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Start an empty, untitled picture</source>
        <translation>Ein leeres Bild ohne Namen beginnen</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>Open a picture from an SVG file</source>
        <translation>Ein Bild aus einer SVG-Datei öffnen</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Open one of the pictures last opened or saved</source>
        <translation>Eines der zuletzt geöffneten oder gespeicherten Bilder öffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save the picture to its file</source>
        <translation>Das Bild in seine Datei speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter …</translation>
    </message>
    <message>
        <source>Save the picture to a file of a new name</source>
        <translation>Das Bild in eine Datei mit neuem Namen speichern</translation>
    </message>
    <message>
        <source>&amp;Export PNG...</source>
        <translation>Als PNG e&amp;xportieren …</translation>
    </message>
    <message>
        <source>Write the picture as a PNG image, as it shows with nothing selected</source>
        <translation>Das Bild als PNG-Grafik schreiben, so wie es ohne Auswahl aussieht</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Close Plotwick</source>
        <translation>Plotwick schließen</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>Liste &amp;leeren</translation>
    </message>
    <message>
        <source>Forget the pictures last opened or saved</source>
        <translation>Die zuletzt geöffneten oder gespeicherten Bilder vergessen</translation>
    </message>
    <message>
        <source>Plotwick</source>
        <translation>Plotwick</translation>
    </message>
    <message>
        <source>%1 is no longer there, so it was taken off the list of recent pictures.</source>
        <translation>%1 ist nicht mehr vorhanden und wurde deshalb aus der Liste der zuletzt geöffneten Bilder entfernt.</translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The picture could not be opened.</source>
        <translation>Das Bild konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The picture that was open stays as it was.</source>
        <translation>Das geöffnete Bild bleibt, wie es war.</translation>
    </message>
    <message>
        <source>Save Picture As</source>
        <translation>Bild speichern unter</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Soll die Datei ersetzt werden?</translation>
    </message>
    <message>
        <source>The picture could not be saved.</source>
        <translation>Das Bild konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>It stays open with its changes, and the file on disk is as it was.</source>
        <translation>Es bleibt mit seinen Änderungen geöffnet, und die Datei auf dem Datenträger bleibt, wie sie war.</translation>
    </message>
    <message>
        <source>Export PNG</source>
        <translation>Als PNG exportieren</translation>
    </message>
    <message>
        <source>The picture could not be exported.</source>
        <translation>Das Bild konnte nicht exportiert werden.</translation>
    </message>
    <message>
        <source>The file on disk is as it was.</source>
        <translation>Die Datei auf dem Datenträger bleibt, wie sie war.</translation>
    </message>
    <message>
        <source>Plotwick starts with an untitled picture.</source>
        <translation>Plotwick beginnt mit einem Bild ohne Namen.</translation>
    </message>
    <message>
        <source>Save the changes to %1 before starting a new picture?</source>
        <translation>Die Änderungen an %1 speichern, bevor ein neues Bild beginnt?</translation>
    </message>
    <message>
        <source>Save the changes to %1 before opening another picture?</source>
        <translation>Die Änderungen an %1 speichern, bevor ein anderes Bild geöffnet wird?</translation>
    </message>
    <message>
        <source>Save the changes to %1 before closing?</source>
        <translation>Die Änderungen an %1 vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>Unsaved Changes</source>
        <translation>Ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>%1 comes from another program; not all of it could be taken.</source>
        <translation>%1 stammt aus einem anderen Programm; nicht alles daraus konnte übernommen werden.</translation>
    </message>
    <message>
        <source>%1 is the picture&apos;s own file, so the image is not exported there.

Choose another name for the PNG image.</source>
        <translation>%1 ist die Datei des Bildes selbst, daher wird die Grafik nicht dorthin exportiert.

Wählen Sie einen anderen Namen für die PNG-Grafik.</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation>%1 wird gelesen …</translation>
    </message>
    <message>
        <source>The settings file could not be read, so the list of recent pictures starts empty. The file was kept beside it as .unreadable.</source>
        <translation>Die Einstellungsdatei konnte nicht gelesen werden, daher beginnt die Liste der zuletzt geöffneten Bilder leer. Die Datei wurde daneben als .unreadable aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>ForeignPicture</name>
    <message>
        <source>is not well-formed XML: %1</source>
        <translation>ist kein wohlgeformtes XML: %1</translation>
    </message>
    <message>
        <source>could not be read: %1</source>
        <translation>konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>ends before the picture is complete</source>
        <translation>endet, bevor das Bild vollständig ist</translation>
    </message>
    <message>
        <source>holds no shape that Plotwick can take</source>
        <translation>enthält keine Form, die Plotwick übernehmen kann</translation>
    </message>
    <message>
        <source>holds no shape that Plotwick can take (%1)</source>
        <translation>enthält keine Form, die Plotwick übernehmen kann (%1)</translation>
    </message>
    <message>
        <source>is larger than %1 MiB, the most a picture may take</source>
        <translation>ist größer als %1 MiB, das Höchste, was ein Bild belegen darf</translation>
    </message>
    <message>
        <source>has an element with more than %1 attributes, more than a picture ever has</source>
        <translation>hat ein Element mit mehr als %1 Attributen, mehr als ein Bild je hat</translation>
    </message>
    <message>
        <source>has a &lt;!...&gt; declaration other than a document type, which a picture never has</source>
        <translation>hat eine &lt;!...&gt;-Deklaration, die kein Dokumenttyp ist, was ein Bild nie hat</translation>
    </message>
    <message>
        <source>has a document type with an internal subset ([...]), which Plotwick does not read: it could declare entities</source>
        <translation>hat einen Dokumenttyp mit interner Teilmenge ([...]), die Plotwick nicht liest: sie könnte Entitäten deklarieren</translation>
    </message>
    <message>
        <source>has a text, value, name or comment longer than %1 MiB, more than a picture ever holds</source>
        <translation>hat einen Text, Wert, Namen oder Kommentar länger als %1 MiB, mehr als ein Bild je enthält</translation>
    </message>
    <message>
        <source>holds a NUL byte, so it is no UTF-8 text as a picture is</source>
        <translation>enthält ein NUL-Byte und ist daher kein UTF-8-Text, wie es ein Bild ist</translation>
    </message>
    <message>
        <source>refers to the entity &amp;%1;, which Plotwick does not expand</source>
        <translation>verweist auf die Entität &amp;%1;, die Plotwick nicht auflöst</translation>
    </message>
    <message>
        <source>nests elements more than %1 deep</source>
        <translation>verschachtelt Elemente tiefer als %1 Ebenen</translation>
    </message>
    <message>
        <source>declares more than %1 namespaces in one place</source>
        <translation>deklariert an einer Stelle mehr als %1 Namensräume</translation>
    </message>
    <message>
        <source>is not an SVG picture: its root element is &lt;%1&gt;, not an SVG &lt;svg&gt;</source>
        <translation>ist kein SVG-Bild: sein Wurzelelement ist &lt;%1&gt;, kein SVG-&lt;svg&gt;</translation>
    </message>
    <message>
        <source>holds more than %1 shapes, the most a picture may have</source>
        <translation>enthält mehr als %1 Formen, das Höchste, was ein Bild haben darf</translation>
    </message>
    <message>
        <source>1 outline of another width, drawn 1 pixel wide</source>
        <translation>1 Umriss anderer Breite, 1 Pixel breit gezeichnet</translation>
    </message>
    <message numerus="yes">
        <source>%n outlines of another width, drawn 1 pixel wide</source>
        <translation>
            <numerusform>%n Umrisse anderer Breite, 1 Pixel breit gezeichnet</numerusform>
            <numerusform>%n Umrisse anderer Breite, 1 Pixel breit gezeichnet</numerusform>
        </translation>
    </message>
    <message>
        <source>1 rounded rectangle, drawn with square corners</source>
        <translation>1 abgerundetes Rechteck, mit eckigen Ecken gezeichnet</translation>
    </message>
    <message numerus="yes">
        <source>%n rounded rectangles, drawn with square corners</source>
        <translation>
            <numerusform>%n abgerundete Rechtecke, mit eckigen Ecken gezeichnet</numerusform>
            <numerusform>%n abgerundete Rechtecke, mit eckigen Ecken gezeichnet</numerusform>
        </translation>
    </message>
    <message>
        <source>1 gradient, drawn in flat colours</source>
        <translation>1 Farbverlauf, in einfarbigen Flächen gezeichnet</translation>
    </message>
    <message numerus="yes">
        <source>%n gradients, drawn in flat colours</source>
        <translation>
            <numerusform>%n Farbverläufe, in einfarbigen Flächen gezeichnet</numerusform>
            <numerusform>%n Farbverläufe, in einfarbigen Flächen gezeichnet</numerusform>
        </translation>
    </message>
    <message>
        <source>1 filter, dash or marker, not drawn</source>
        <translation>1 Filter, Strichmuster oder Marker, nicht gezeichnet</translation>
    </message>
    <message numerus="yes">
        <source>%n filters, dashes or markers, not drawn</source>
        <translation>
            <numerusform>%n Filter, Strichmuster oder Marker, nicht gezeichnet</numerusform>
            <numerusform>%n Filter, Strichmuster oder Marker, nicht gezeichnet</numerusform>
        </translation>
    </message>
    <message>
        <source>1 curve or other outline</source>
        <translation>1 Kurve oder anderer Umriss</translation>
    </message>
    <message numerus="yes">
        <source>%n curves or other outlines</source>
        <translation>
            <numerusform>%n Kurven oder andere Umrisse</numerusform>
            <numerusform>%n Kurven oder andere Umrisse</numerusform>
        </translation>
    </message>
    <message>
        <source>1 text</source>
        <translation>1 Text</translation>
    </message>
    <message numerus="yes">
        <source>%n texts</source>
        <translation>
            <numerusform>%n Texte</numerusform>
            <numerusform>%n Texte</numerusform>
        </translation>
    </message>
    <message>
        <source>1 image</source>
        <translation>1 Rastergrafik</translation>
    </message>
    <message numerus="yes">
        <source>%n images</source>
        <translation>
            <numerusform>%n Rastergrafiken</numerusform>
            <numerusform>%n Rastergrafiken</numerusform>
        </translation>
    </message>
    <message>
        <source>1 rotated or skewed shape</source>
        <translation>1 gedrehte oder geneigte Form</translation>
    </message>
    <message numerus="yes">
        <source>%n rotated or skewed shapes</source>
        <translation>
            <numerusform>%n gedrehte oder geneigte Formen</numerusform>
            <numerusform>%n gedrehte oder geneigte Formen</numerusform>
        </translation>
    </message>
    <message>
        <source>1 copied element (&lt;use&gt;)</source>
        <translation>1 kopiertes Element (&lt;use&gt;)</translation>
    </message>
    <message numerus="yes">
        <source>%n copied elements (&lt;use&gt;)</source>
        <translation>
            <numerusform>%n kopierte Elemente (&lt;use&gt;)</numerusform>
            <numerusform>%n kopierte Elemente (&lt;use&gt;)</numerusform>
        </translation>
    </message>
    <message>
        <source>1 clipped or masked shape</source>
        <translation>1 beschnittene oder maskierte Form</translation>
    </message>
    <message numerus="yes">
        <source>%n clipped or masked shapes</source>
        <translation>
            <numerusform>%n beschnittene oder maskierte Formen</numerusform>
            <numerusform>%n beschnittene oder maskierte Formen</numerusform>
        </translation>
    </message>
    <message>
        <source>1 hidden element</source>
        <translation>1 verborgenes Element</translation>
    </message>
    <message numerus="yes">
        <source>%n hidden elements</source>
        <translation>
            <numerusform>%n verborgene Elemente</numerusform>
            <numerusform>%n verborgene Elemente</numerusform>
        </translation>
    </message>
    <message>
        <source>1 other element</source>
        <translation>1 anderes Element</translation>
    </message>
    <message numerus="yes">
        <source>%n other elements</source>
        <translation>
            <numerusform>%n andere Elemente</numerusform>
            <numerusform>%n andere Elemente</numerusform>
        </translation>
    </message>
    <message>
        <source>Approximated: %1.</source>
        <translation>Angenähert: %1.</translation>
    </message>
    <message>
        <source>Left out: %1.</source>
        <translation>Weggelassen: %1.</translation>
    </message>
    <message>
        <source>1 shape lies outside the picture.</source>
        <translation>1 Form liegt außerhalb des Bildes.</translation>
    </message>
    <message numerus="yes">
        <source>%n shapes lie outside the picture.</source>
        <translation>
            <numerusform>%n Formen liegen außerhalb des Bildes.</numerusform>
            <numerusform>%n Formen liegen außerhalb des Bildes.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 shape with a coordinate out of range</source>
        <translation>1 Form mit einer Koordinate außerhalb des Wertebereichs</translation>
    </message>
    <message numerus="yes">
        <source>%n shapes with a coordinate out of range</source>
        <translation>
            <numerusform>%n Formen mit einer Koordinate außerhalb des Wertebereichs</numerusform>
            <numerusform>%n Formen mit einer Koordinate außerhalb des Wertebereichs</numerusform>
        </translation>
    </message>
    <message>
        <source>The document, %1 x %2 pixels, was scaled down to %3% to fit the largest picture, %4 x %4 pixels.</source>
        <translation>Das Dokument, %1 x %2 Pixel, wurde auf %3 % verkleinert, damit es in das größte Bild passt, %4 x %4 Pixel.</translation>
    </message>
    <message>
        <source>declares the encoding &quot;%1&quot;; Plotwick reads UTF-8, ISO-8859-1, US-ASCII and Windows-1252 pictures</source>
        <translation>gibt die Kodierung „%1“ an; Plotwick liest Bilder in UTF-8, ISO-8859-1, US-ASCII und Windows-1252</translation>
    </message>
    <message>
        <source>The document&apos;s &lt;svg&gt; lacks the SVG namespace; it was read as SVG all the same.</source>
        <translation>Dem &lt;svg&gt; des Dokuments fehlt der SVG-Namensraum; es wurde dennoch als SVG gelesen.</translation>
    </message>
    <message>
        <source>1 style sheet rule was not applied (an at-rule, a pseudo-class or another kind of selector).</source>
        <translation>1 Regel der Stylesheets wurde nicht angewandt (eine @-Regel, eine Pseudoklasse oder eine andere Art Selektor).</translation>
    </message>
    <message numerus="yes">
        <source>%n style sheet rules were not applied (at-rules, pseudo-classes or other kinds of selectors).</source>
        <translation>
            <numerusform>%n Regel der Stylesheets wurde nicht angewandt (@-Regeln, Pseudoklassen oder andere Arten Selektoren).</numerusform>
            <numerusform>%n Regeln der Stylesheets wurden nicht angewandt (@-Regeln, Pseudoklassen oder andere Arten Selektoren).</numerusform>
        </translation>
    </message>
    <message>
        <source>1 rectangle</source>
        <translation>1 Rechteck</translation>
    </message>
    <message numerus="yes">
        <source>%n rectangles</source>
        <translation>
            <numerusform>%n Rechtecke</numerusform>
            <numerusform>%n Rechtecke</numerusform>
        </translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 Linie</translation>
    </message>
    <message numerus="yes">
        <source>%n lines</source>
        <translation>
            <numerusform>%n Linien</numerusform>
            <numerusform>%n Linien</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, drawn as %2</source>
        <translation>%1, als %2 gezeichnet</translation>
    </message>
    <message>
        <source>1 curved, turned or wide-outlined figure</source>
        <translation>1 gekrümmte, gedrehte oder breit umrandete Figur</translation>
    </message>
    <message numerus="yes">
        <source>%n curved, turned or wide-outlined figures</source>
        <translation>
            <numerusform>%n gekrümmte, gedrehte oder breit umrandete Figuren</numerusform>
            <numerusform>%n gekrümmte, gedrehte oder breit umrandete Figuren</numerusform>
        </translation>
    </message>
    <message>
        <source>1 curved outline</source>
        <translation>1 gekrümmter Umriss</translation>
    </message>
    <message numerus="yes">
        <source>%n curved outlines</source>
        <translation>
            <numerusform>%n gekrümmte Umrisse</numerusform>
            <numerusform>%n gekrümmte Umrisse</numerusform>
        </translation>
    </message>
    <message>
        <source>1 see-through shape, blended with what lies beneath</source>
        <translation>1 durchscheinende Form, mit dem Darunterliegenden gemischt</translation>
    </message>
    <message numerus="yes">
        <source>%n see-through shapes, blended with what lies beneath</source>
        <translation>
            <numerusform>%n durchscheinende Form, mit dem Darunterliegenden gemischt</numerusform>
            <numerusform>%n durchscheinende Formen, mit dem Darunterliegenden gemischt</numerusform>
        </translation>
    </message>
    <message>
        <source>1 nearly invisible shape</source>
        <translation>1 fast unsichtbare Form</translation>
    </message>
    <message numerus="yes">
        <source>%n nearly invisible shapes</source>
        <translation>
            <numerusform>%n fast unsichtbare Form</numerusform>
            <numerusform>%n fast unsichtbare Formen</numerusform>
        </translation>
    </message>
    <message>
        <source>1 shape cut by a clip path, covered pixel by pixel</source>
        <translation>1 von einem Beschneidungspfad geschnittene Form, Pixel für Pixel bedeckt</translation>
    </message>
    <message numerus="yes">
        <source>%n shapes cut by clip paths, covered pixel by pixel</source>
        <translation>
            <numerusform>%n von Beschneidungspfaden geschnittene Form, Pixel für Pixel bedeckt</numerusform>
            <numerusform>%n von Beschneidungspfaden geschnittene Formen, Pixel für Pixel bedeckt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HelpMenu</name>
    <message>
        <source>&lt;p&gt;A small, exact editor of vector shapes.&lt;/p&gt;&lt;p&gt;Licence: MIT&lt;/p&gt;</source>
        <translation>&lt;p&gt;Ein kleiner, genauer Editor für Vektorformen.&lt;/p&gt;&lt;p&gt;Lizenz: MIT&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Buttons&lt;/h3&gt;&lt;table cellspacing=&apos;4&apos;&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;&amp;lt;&amp;gt;&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Select: click a shape to select it, Shift+click to add or remove it; drag a handle to reshape, the inside to move the selection, the empty surface for a band around shapes to select&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Line&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Drag to draw a line&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Circ&lt;/b&gt;, &lt;b&gt;Dsk&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Drag to draw a hollow or a filled ellipse&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Rct&lt;/b&gt;, &lt;b&gt;Blk&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Drag to draw a hollow or a filled rectangle&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Up&lt;/b&gt;, &lt;b&gt;Dn&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Raise or lower the selected shapes one place&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Colour grid&lt;/td&gt;&lt;td&gt;Left click or drag: outline colour (FG); right click or drag: fill colour (BG); both recolour the selected shapes&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;h3&gt;Keys&lt;/h3&gt;&lt;table cellspacing=&apos;4&apos;&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Ctrl+N&lt;/b&gt;, &lt;b&gt;Ctrl+O&lt;/b&gt;&lt;/td&gt;&lt;td&gt;New picture, open a picture&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Ctrl+S&lt;/b&gt;, &lt;b&gt;Ctrl+Shift+S&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Save, save as&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Ctrl+E&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Export the picture as a PNG image&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Ctrl+X&lt;/b&gt;, &lt;b&gt;Ctrl+C&lt;/b&gt;, &lt;b&gt;Ctrl+V&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Cut, copy, paste the selected shapes through the clipboard&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Ctrl+D&lt;/b&gt;, &lt;b&gt;Ctrl+A&lt;/b&gt;, &lt;b&gt;Escape&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Duplicate the selected shapes; select every shape, none&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Ctrl+Shift+C&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Copy the picture to the clipboard as an image&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Ctrl+Q&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Quit&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Ctrl+Z&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Undo&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Ctrl+Shift+Z&lt;/b&gt;, &lt;b&gt;Ctrl+Y&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Redo&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Delete&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Delete the selected shapes&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Arrow keys&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Move the selected shapes by a pixel, by ten with Shift; a run of moves is undone at once&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Page Up&lt;/b&gt;, &lt;b&gt;Page Down&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Raise, lower&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Home&lt;/b&gt;, &lt;b&gt;End&lt;/b&gt;&lt;/td&gt;&lt;td&gt;To the front, to the back&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Ctrl++&lt;/b&gt;, &lt;b&gt;Ctrl+-&lt;/b&gt;, &lt;b&gt;Ctrl+0&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Zoom in, zoom out, actual size&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;F1&lt;/b&gt;&lt;/td&gt;&lt;td&gt;This page&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;After a shape is drawn or pasted the select tool is chosen again. Drop an SVG file on the window to open it; an SVG from another program opens as an untitled import.&lt;/p&gt;&lt;h3&gt;Without a mouse&lt;/h3&gt;&lt;table cellspacing=&apos;4&apos;&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Tab&lt;/b&gt;, &lt;b&gt;Shift+Tab&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Go through the tool buttons, Up and Dn, the colour grid and the picture; the control reached shows a dotted frame&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Space&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Press the button that has the focus&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;S&lt;/b&gt;, &lt;b&gt;L&lt;/b&gt;, &lt;b&gt;E&lt;/b&gt;, &lt;b&gt;Shift+E&lt;/b&gt;, &lt;b&gt;R&lt;/b&gt;, &lt;b&gt;Shift+R&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Choose Select, Line, Hollow ellipse, Filled ellipse, Hollow rectangle, Filled rectangle (also in the Tools menu)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Ctrl+Enter&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Insert a shape of the chosen tool, 60 by 40 pixels, in the middle of what shows&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;In the colour grid: &lt;b&gt;Left&lt;/b&gt;, &lt;b&gt;Right&lt;/b&gt;, &lt;b&gt;Home&lt;/b&gt;, &lt;b&gt;End&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Move the cell cursor&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;In the colour grid: &lt;b&gt;Space&lt;/b&gt;, &lt;b&gt;Shift+Space&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Take the cell as the outline colour (FG), as the fill colour (BG)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;In the picture: &lt;b&gt;Tab&lt;/b&gt;, &lt;b&gt;Shift+Tab&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Select the next, the previous shape from the top&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;In the picture: &lt;b&gt;Ctrl+Tab&lt;/b&gt;, &lt;b&gt;Ctrl+Shift+Tab&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Leave the picture&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;In the picture: &lt;b&gt;Alt+arrow keys&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Move the current shape&apos;s second corner by a pixel, by ten with Shift&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;A click gives the focus back to the window, and the frame goes.&lt;/p&gt;&lt;h3&gt;Nothing is lost&lt;/h3&gt;&lt;p&gt;Every finished action is kept in a recovery journal in ~/.local/state/plotwick (or $XDG_STATE_HOME/plotwick). If Plotwick ends without saving (a crash, a logout, or the close box on an untitled picture), the next start offers the picture back: Restore (Enter) brings back the picture, its file name and its undo history; Discard deletes it; Decide Later (Escape) keeps it and asks again at the next start. Quitting, or closing after saving or discarding, removes the journal. PLOTWICK_NO_RECOVERY=1 turns recovery off.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Schaltflächen&lt;/h3&gt;&lt;table cellspacing=&apos;4&apos;&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;&amp;lt;&amp;gt;&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Auswählen: eine Form anklicken, um sie auszuwählen, mit Umschalt hinzufügen oder herausnehmen; Anfasser ziehen: umformen, Inneres: Auswahl verschieben, leere Fläche: Rahmen um auszuwählende Formen&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Line&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Ziehen, um eine Linie zu zeichnen&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Circ&lt;/b&gt;, &lt;b&gt;Dsk&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Ziehen, um eine leere oder gefüllte Ellipse zu zeichnen&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Rct&lt;/b&gt;, &lt;b&gt;Blk&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Ziehen, um ein leeres oder gefülltes Rechteck zu zeichnen&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Up&lt;/b&gt;, &lt;b&gt;Dn&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Die ausgewählten Formen eine Stelle nach oben oder unten legen&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Farbraster&lt;/td&gt;&lt;td&gt;Linksklick oder Ziehen: Umrissfarbe (FG); Rechtsklick oder Ziehen: Füllfarbe (BG); beides färbt die ausgewählten Formen um&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;h3&gt;Tasten&lt;/h3&gt;&lt;table cellspacing=&apos;4&apos;&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Strg+N&lt;/b&gt;, &lt;b&gt;Strg+O&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Neues Bild, ein Bild öffnen&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Strg+S&lt;/b&gt;, &lt;b&gt;Strg+Umschalt+S&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Speichern, speichern unter&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Strg+E&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Das Bild als PNG-Grafik exportieren&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Strg+X&lt;/b&gt;, &lt;b&gt;Strg+C&lt;/b&gt;, &lt;b&gt;Strg+V&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Die ausgewählten Formen über die Zwischenablage ausschneiden, kopieren, einfügen&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Strg+D&lt;/b&gt;, &lt;b&gt;Strg+A&lt;/b&gt;, &lt;b&gt;Esc&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Die ausgewählten Formen duplizieren; alle auswählen, keine&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Strg+Umschalt+C&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Das Bild als Grafik in die Zwischenablage kopieren&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Strg+Q&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Beenden&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Strg+Z&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Rückgängig&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Strg+Umschalt+Z&lt;/b&gt;, &lt;b&gt;Strg+Y&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Wiederherstellen&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Entf&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Die ausgewählten Formen löschen&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Pfeiltasten&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Die ausgewählten Formen um ein Pixel verschieben, mit Umschalt um zehn; eine Folge solcher Schritte wird auf einmal rückgängig gemacht&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Bild auf&lt;/b&gt;, &lt;b&gt;Bild ab&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Nach oben, nach unten&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Pos1&lt;/b&gt;, &lt;b&gt;Ende&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Ganz nach vorn, ganz nach hinten&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Strg++&lt;/b&gt;, &lt;b&gt;Strg+-&lt;/b&gt;, &lt;b&gt;Strg+0&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Vergrößern, verkleinern, Originalgröße&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;F1&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Diese Seite&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;Nach dem Zeichnen oder Einfügen einer Form ist wieder das Auswahlwerkzeug gewählt. Eine SVG-Datei auf das Fenster ziehen, um sie zu öffnen; eine SVG-Datei aus einem anderen Programm öffnet sich als unbenannter Import.&lt;/p&gt;&lt;h3&gt;Ohne Maus&lt;/h3&gt;&lt;table cellspacing=&apos;4&apos;&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Tab&lt;/b&gt;, &lt;b&gt;Umschalt+Tab&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Durch die Werkzeugknöpfe, Up und Dn, das Farbraster und das Bild gehen; das erreichte Element zeigt einen gepunkteten Rahmen&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Leertaste&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Den Knopf drücken, der den Fokus hat&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;S&lt;/b&gt;, &lt;b&gt;L&lt;/b&gt;, &lt;b&gt;E&lt;/b&gt;, &lt;b&gt;Umschalt+E&lt;/b&gt;, &lt;b&gt;R&lt;/b&gt;, &lt;b&gt;Umschalt+R&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Auswahl, Linie, Ellipse, gefüllte Ellipse, Rechteck, gefülltes Rechteck wählen (auch im Menü Werkzeuge)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Strg+Eingabe&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Eine Form des gewählten Werkzeugs einfügen, 60 mal 40 Pixel, in der Mitte des Sichtbaren&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Im Farbraster: &lt;b&gt;Links&lt;/b&gt;, &lt;b&gt;Rechts&lt;/b&gt;, &lt;b&gt;Pos1&lt;/b&gt;, &lt;b&gt;Ende&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Den Zellcursor bewegen&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Im Farbraster: &lt;b&gt;Leertaste&lt;/b&gt;, &lt;b&gt;Umschalt+Leertaste&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Die Zelle als Linienfarbe (FG), als Füllfarbe (BG) nehmen&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Im Bild: &lt;b&gt;Tab&lt;/b&gt;, &lt;b&gt;Umschalt+Tab&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Die nächste, die vorige Form von oben auswählen&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Im Bild: &lt;b&gt;Strg+Tab&lt;/b&gt;, &lt;b&gt;Strg+Umschalt+Tab&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Das Bild verlassen&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Im Bild: &lt;b&gt;Alt+Pfeiltasten&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Die zweite Ecke der aktuellen Form um ein Pixel bewegen, mit Umschalt um zehn&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;Ein Klick gibt den Fokus dem Fenster zurück, und der Rahmen verschwindet.&lt;/p&gt;&lt;h3&gt;Nichts geht verloren&lt;/h3&gt;&lt;p&gt;Jede abgeschlossene Aktion wird in einem Wiederherstellungsjournal in ~/.local/state/plotwick (oder $XDG_STATE_HOME/plotwick) festgehalten. Endet Plotwick, ohne zu speichern (ein Absturz, eine Abmeldung oder das Schließfeld bei einem unbenannten Bild), bietet der nächste Start das Bild wieder an: Wiederherstellen (Eingabe) holt das Bild, seinen Dateinamen und seinen Rückgängig-Verlauf zurück; Verwerfen löscht es; Später entscheiden (Esc) behält es und fragt beim nächsten Start wieder. Beenden, oder Schließen nach Speichern oder Verwerfen, entfernt das Journal. PLOTWICK_NO_RECOVERY=1 schaltet die Wiederherstellung ab.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>ImageMenu</name>
    <message>
        <source>&amp;Image</source>
        <translation>B&amp;ild</translation>
    </message>
    <message>
        <source>Picture &amp;Size...</source>
        <translation>Bild&amp;größe...</translation>
    </message>
    <message>
        <source>Give the picture another width and height</source>
        <translation>Dem Bild eine andere Breite und Höhe geben</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Plotwick</source>
        <translation>Plotwick</translation>
    </message>
    <message>
        <source>The picture holds %L1 shapes, the most a picture may have, so no shape was drawn.

Delete a shape before drawing another.</source>
        <translation>Das Bild enthält %L1 Formen, das Höchste, was ein Bild haben darf; daher wurde keine Form gezeichnet.

Löschen Sie eine Form, bevor Sie eine weitere zeichnen.</translation>
    </message>
</context>
<context>
    <name>PictureDocument</name>
    <message>
        <source>the untitled picture</source>
        <translation>das Bild ohne Namen</translation>
    </message>
    <message>
        <source>%1 (imported)</source>
        <translation>%1 (importiert)</translation>
    </message>
</context>
<context>
    <name>PictureError</name>
    <message>
        <source>could not be made: %1</source>
        <translation>konnte nicht erstellt werden: %1</translation>
    </message>
    <message>
        <source>is not well-formed XML: %1</source>
        <translation>ist kein wohlgeformtes XML: %1</translation>
    </message>
    <message>
        <source>could not be read: %1</source>
        <translation>konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>ends before the picture is complete</source>
        <translation>endet, bevor das Bild vollständig ist</translation>
    </message>
    <message>
        <source>is larger than %1 MiB, the most a picture may take</source>
        <translation>ist größer als %1 MiB, das Höchstmaß für ein Bild</translation>
    </message>
    <message>
        <source>has an element with more than %1 attributes, more than a picture ever has</source>
        <translation>hat ein Element mit mehr als %1 Attributen, mehr als ein Bild je hat</translation>
    </message>
    <message>
        <source>has a text, value, name or comment longer than %1 MiB, more than a picture ever holds</source>
        <translation>hat einen Text, Wert, Namen oder Kommentar länger als %1 MiB, mehr als ein Bild je enthält</translation>
    </message>
    <message>
        <source>holds a NUL byte, so it is no UTF-8 text as a picture is</source>
        <translation>enthält ein NUL-Byte und ist daher kein UTF-8-Text, wie es ein Bild ist</translation>
    </message>
    <message>
        <source>has a document type declaration (&lt;!DOCTYPE&gt;) or another &lt;!...&gt; declaration, which a picture never has</source>
        <translation>hat eine Dokumenttyp-Deklaration (&lt;!DOCTYPE&gt;) oder eine andere &lt;!...&gt;-Deklaration, die ein Bild nie hat</translation>
    </message>
    <message>
        <source>declares the encoding %1; a picture is UTF-8</source>
        <translation>gibt die Kodierung %1 an; ein Bild ist UTF-8</translation>
    </message>
    <message>
        <source>refers to the entity &amp;%1;, which a picture never does</source>
        <translation>verweist auf die Entität &amp;%1;, was ein Bild nie tut</translation>
    </message>
    <message>
        <source>nests elements more than %1 deep</source>
        <translation>verschachtelt Elemente tiefer als %1 Ebenen</translation>
    </message>
    <message>
        <source>declares more than %1 namespaces in one place</source>
        <translation>deklariert mehr als %1 Namensräume an einer Stelle</translation>
    </message>
    <message>
        <source>has an element &lt;%1&gt; of the picture namespace, which defines none</source>
        <translation>hat ein Element &lt;%1&gt; im Namensraum des Bildes, der keine Elemente definiert</translation>
    </message>
    <message>
        <source>has shape data on &lt;%1&gt; inside another element; shapes are read only from the children of &lt;svg&gt;</source>
        <translation>hat Formdaten an &lt;%1&gt; innerhalb eines anderen Elements; Formen werden nur aus den Kindern von &lt;svg&gt; gelesen</translation>
    </message>
    <message>
        <source>is not a Plotwick picture: its root element is &lt;%1&gt;, not an SVG &lt;svg&gt;</source>
        <translation>ist kein Plotwick-Bild: sein Wurzelelement ist &lt;%1&gt;, kein SVG-&lt;svg&gt;</translation>
    </message>
    <message>
        <source>is not a Plotwick picture: &lt;svg&gt; has no version attribute in the namespace %1</source>
        <translation>ist kein Plotwick-Bild: &lt;svg&gt; hat kein Versionsattribut im Namensraum %1</translation>
    </message>
    <message>
        <source>is a picture of format version %1, which this Plotwick cannot read (it reads version %2)</source>
        <translation>ist ein Bild im Format Version %1, das dieses Plotwick nicht lesen kann (es liest Version %2)</translation>
    </message>
    <message>
        <source>holds more than %1 shapes, the most a picture may have</source>
        <translation>enthält mehr als %1 Formen, das Höchstmaß für ein Bild</translation>
    </message>
    <message>
        <source>has an unknown shape attribute %1</source>
        <translation>hat ein unbekanntes Formattribut %1</translation>
    </message>
    <message>
        <source>has pw:kind %1, which is none of line, hollow-ellipse, filled-ellipse, hollow-rectangle and filled-rectangle</source>
        <translation>hat pw:kind %1, was keines von line, hollow-ellipse, filled-ellipse, hollow-rectangle und filled-rectangle ist</translation>
    </message>
    <message>
        <source>has a %1 drawn as &lt;%2&gt;; it must be an SVG &lt;%3&gt;</source>
        <translation>hat eine Form %1, gezeichnet als &lt;%2&gt;; sie muss ein SVG-&lt;%3&gt; sein</translation>
    </message>
    <message>
        <source>has a shape without pw:%1</source>
        <translation>hat eine Form ohne pw:%1</translation>
    </message>
    <message>
        <source>has pw:%1 %2, which is not a whole number</source>
        <translation>hat pw:%1 %2, was keine ganze Zahl ist</translation>
    </message>
    <message>
        <source>has pw:%1 %2, outside the range -2147483648 to 2147483647</source>
        <translation>hat pw:%1 %2, außerhalb des Bereichs -2147483648 bis 2147483647</translation>
    </message>
    <message>
        <source>has pw:%1 %2, which is not a colour written #rrggbb</source>
        <translation>hat pw:%1 %2, was keine als #rrggbb geschriebene Farbe ist</translation>
    </message>
    <message>
        <source>is a folder, not a picture</source>
        <translation>ist ein Ordner, kein Bild</translation>
    </message>
    <message>
        <source>cannot be opened: %1</source>
        <translation>kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>cannot be written: %1</source>
        <translation>kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>could not be written in full: %1</source>
        <translation>konnte nicht vollständig geschrieben werden: %1</translation>
    </message>
    <message>
        <source>could not be completed: %1</source>
        <translation>konnte nicht abgeschlossen werden: %1</translation>
    </message>
    <message>
        <source>is not well-formed XML: it ends inside markup (a tag or comment) after &lt;/svg&gt;</source>
        <translation>ist kein wohlgeformtes XML: es endet nach &lt;/svg&gt; mitten in einem Markup (einem Tag oder Kommentar)</translation>
    </message>
    <message>
        <source>is a device, pipe or socket, not a regular file, and a picture is read only from a regular file</source>
        <translation>ist ein Gerät, eine Pipe oder ein Socket, keine reguläre Datei, und ein Bild wird nur aus einer regulären Datei gelesen</translation>
    </message>
    <message>
        <source>cannot be written: the name is empty</source>
        <translation>kann nicht geschrieben werden: der Name ist leer</translation>
    </message>
    <message>
        <source>cannot be written: it is a folder</source>
        <translation>kann nicht geschrieben werden: es ist ein Ordner</translation>
    </message>
    <message>
        <source>cannot be saved: it is a device, pipe or socket, not a regular file, and a picture is saved only to a regular file</source>
        <translation>kann nicht gespeichert werden: es ist ein Gerät, eine Pipe oder ein Socket, keine reguläre Datei, und ein Bild wird nur in eine reguläre Datei gespeichert</translation>
    </message>
    <message>
        <source>cannot be written: Existing file is not writable (%1)</source>
        <translation>kann nicht geschrieben werden: Die vorhandene Datei ist nicht beschreibbar (%1)</translation>
    </message>
    <message>
        <source>has &lt;svg&gt; %1 %2, which is not a whole number of pixels from 1 to %3</source>
        <translation>hat bei &lt;svg&gt; %1 %2, was keine ganze Zahl von Pixeln von 1 bis %3 ist</translation>
    </message>
</context>
<context>
    <name>PictureSizeDialog</name>
    <message>
        <source>Picture Size</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Breite:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>&amp;Höhe:</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>SVG pictures (*.svg)</source>
        <translation>SVG-Bilder (*.svg)</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>PNG-Grafiken (*.png)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Keyboard and mouse</source>
        <translation>&amp;Tastatur und Maus</translation>
    </message>
    <message>
        <source>What every button, key and pointer gesture does</source>
        <translation>Was jede Schaltfläche, Taste und Zeigergeste bewirkt</translation>
    </message>
    <message>
        <source>Keyboard and mouse</source>
        <translation>Tastatur und Maus</translation>
    </message>
    <message>
        <source>&amp;About Plotwick</source>
        <translation>Über &amp;Plotwick</translation>
    </message>
    <message>
        <source>The version and licence of Plotwick</source>
        <translation>Version und Lizenz von Plotwick</translation>
    </message>
    <message>
        <source>About Plotwick</source>
        <translation>Über Plotwick</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>Plotwick</source>
        <translation>Plotwick</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>A recovery journal could not be read, so its picture cannot be offered back. It is kept where it is:</source>
        <translation>Ein Wiederherstellungsjournal konnte nicht gelesen werden, daher kann sein Bild nicht angeboten werden. Es bleibt, wo es ist:</translation>
    </message>
    <message>
        <source>Recovery is off: if Plotwick ends unexpectedly, unsaved work cannot be brought back. Saving pictures to files works as usual.</source>
        <translation>Die Wiederherstellung ist aus: Endet Plotwick unerwartet, kann ungespeicherte Arbeit nicht zurückgeholt werden. Bilder in Dateien zu speichern funktioniert wie gewohnt.</translation>
    </message>
    <message>
        <source>Plotwick closed without saving an untitled picture.</source>
        <translation>Plotwick wurde beendet, ohne ein unbenanntes Bild zu speichern.</translation>
    </message>
    <message>
        <source>Plotwick closed without saving “%1”.</source>
        <translation>Plotwick wurde beendet, ohne „%1“ zu speichern.</translation>
    </message>
    <message>
        <source>Its last change was made on %1.

Restore brings the picture back with its undo history. Discard deletes the unsaved work for good. Decide Later keeps it and asks again the next time Plotwick starts.</source>
        <translation>Die letzte Änderung stammt vom %1.

„Wiederherstellen“ holt das Bild mit seinem Rückgängig-Verlauf zurück. „Verwerfen“ löscht die ungespeicherte Arbeit endgültig. „Später entscheiden“ behält sie und fragt beim nächsten Start von Plotwick wieder.</translation>
    </message>
    <message>
        <source>Decide &amp;Later</source>
        <translation>Später &amp;entscheiden</translation>
    </message>
</context>
<context>
    <name>ShapeClipboard</name>
    <message>
        <source>The clipboard</source>
        <translation>Die Zwischenablage</translation>
    </message>
    <message>
        <source>holds no SVG picture</source>
        <translation>enthält kein SVG-Bild</translation>
    </message>
</context>
<context>
    <name>ToolsMenu</name>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Werkzeuge</translation>
    </message>
    <message>
        <source>&amp;Insert Shape</source>
        <translation>Form &amp;einfügen</translation>
    </message>
    <message>
        <source>Add a shape of the chosen tool in the middle of what shows</source>
        <translation>Eine Form des gewählten Werkzeugs in der Mitte des Sichtbaren einfügen</translation>
    </message>
</context>
<context>
    <name>ViewMenu</name>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Originalgröße</translation>
    </message>
    <message>
        <source>Show the window at its designed size</source>
        <translation>Das Fenster in seiner entworfenen Größe zeigen</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Show everything one size larger</source>
        <translation>Alles eine Stufe größer zeigen</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>Show everything one size smaller</source>
        <translation>Alles eine Stufe kleiner zeigen</translation>
    </message>
</context>
</TS>
