<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Localizable</name>
    <message>
        <source>Add Photo</source>
        <translation>Foto hinzufügen</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Photo Library</source>
        <translation>Fotomediathek</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Settings cannot be saved to %1. Changes apply until Kestrelpad quits.</source>
        <translation>Die Einstellungen können nicht in %1 gespeichert werden. Änderungen gelten, bis Kestrelpad beendet wird.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>New Window</source>
        <translation>Neues Fenster</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>The editor shows the text in black on a white page, whatever the desktop&apos;s colours.</source>
        <translation>Der Editor zeigt den Text schwarz auf einer weißen Seite, wie auch immer die Farben des Desktops sind.</translation>
    </message>
    <message>
        <source>The name that signs the entries you share.</source>
        <translation>Der Name, mit dem Sie die Einträge unterzeichnen, die Sie teilen.</translation>
    </message>
    <message>
        <source>Shared text ends with a line bearing your name, when a name is set.</source>
        <translation>Geteilter Text endet mit einer Zeile mit Ihrem Namen, sofern ein Name festgelegt ist.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Show entries in black on white</source>
        <translation>Einträge schwarz auf weiß anzeigen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Sign shared entries with my name</source>
        <translation>Geteilte Einträge mit meinem Namen unterzeichnen</translation>
    </message>
    <message>
        <source>Add a photo to your entry</source>
        <translation>Fügen Sie Ihrem Eintrag ein Foto hinzu</translation>
    </message>
    <message>
        <source>Take Photo</source>
        <translation>Foto aufnehmen</translation>
    </message>
    <message>
        <source>Choose Photo</source>
        <translation>Foto auswählen</translation>
    </message>
    <message>
        <source>Add Entry</source>
        <translation>Eintrag hinzufügen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation>Eintrag löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Share Entry</source>
        <translation>Eintrag teilen</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Previous Entry</source>
        <translation>Vorheriger Eintrag</translation>
    </message>
    <message>
        <source>Next Entry</source>
        <translation>Nächster Eintrag</translation>
    </message>
    <message>
        <source>Delete %1 %2</source>
        <extracomment>The Delete menu command for the selected entry: its date, then its time.</extracomment>
        <translation>%1 %2 löschen</translation>
    </message>
    <message>
        <source>Share…</source>
        <translation>Teilen…</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Widerrufen</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einsetzen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Gehe zu</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Show Sidebar</source>
        <translation>Seitenleiste einblenden</translation>
    </message>
    <message>
        <source>Customize Toolbar…</source>
        <translation>Symbolleiste anpassen…</translation>
    </message>
    <message>
        <source>Open in New Window</source>
        <translation>In neuem Fenster öffnen</translation>
    </message>
    <message>
        <source>New Entry</source>
        <translation>Neuer Eintrag</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>Bild hinzufügen</translation>
    </message>
    <message>
        <source>Suggested</source>
        <translation>Vorschläge</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Aus Favoriten entfernen</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Zu Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>Add a new entry</source>
        <translation>Einen neuen Eintrag hinzufügen</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Favorit</translation>
    </message>
    <message>
        <source>Entry Options</source>
        <translation>Eintragsoptionen</translation>
    </message>
    <message>
        <source>Show Touch Bar</source>
        <translation>Touch Bar einblenden</translation>
    </message>
    <message>
        <source>The Saved Journal Could Not Be Opened</source>
        <translation>Das gespeicherte Journal konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Kestrelpad began a new journal. The saved journal was moved to %1.</source>
        <translation>Kestrelpad hat ein neues Journal begonnen. Das gespeicherte Journal wurde nach %1 verschoben.</translation>
    </message>
    <message>
        <source>The Journal Cannot Be Saved</source>
        <translation>Das Journal kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Changes cannot be saved to %1. The journal stays open until Kestrelpad quits.</source>
        <translation>Änderungen können nicht in %1 gespeichert werden. Das Journal bleibt geöffnet, bis Kestrelpad beendet wird.</translation>
    </message>
    <message>
        <source>Delete the Saved Journal?</source>
        <translation>Gespeichertes Journal löschen?</translation>
    </message>
    <message>
        <source>The journal is no longer kept between launches. Its file %1 can be deleted or kept.</source>
        <translation>Das Journal wird nicht mehr zwischen den Starts aufbewahrt. Seine Datei %1 kann gelöscht oder behalten werden.</translation>
    </message>
    <message>
        <source>Delete Saved Journal</source>
        <translation>Gespeichertes Journal löschen</translation>
    </message>
    <message>
        <source>Keep File</source>
        <translation>Datei behalten</translation>
    </message>
    <message>
        <source>The journal is saved on this computer and opens again at the next launch.</source>
        <translation>Das Journal wird auf diesem Computer gespeichert und beim nächsten Start wieder geöffnet.</translation>
    </message>
    <message>
        <source>Keep the journal between launches</source>
        <translation>Journal zwischen den Starts aufbewahren</translation>
    </message>
    <message>
        <source>Has Images</source>
        <translation>Mit Bildern</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Image %1 of %2</source>
        <translation>Bild %1 von %2</translation>
    </message>
    <message>
        <source>Entry Text</source>
        <translation>Text des Eintrags</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
</context>
<context>
    <name>NSToolbar</name>
    <message>
        <source>Customize Toolbar…</source>
        <translation>Symbolleiste anpassen…</translation>
    </message>
    <message>
        <source>Customize Toolbar</source>
        <translation>Symbolleiste anpassen</translation>
    </message>
    <message>
        <source>&amp;Toolbar:</source>
        <translation>&amp;Symbolleiste:</translation>
    </message>
    <message>
        <source>Drag your favorite &amp;items into the toolbar, or out of it:</source>
        <translation>Ziehen Sie Ihre bevorzugten &amp;Objekte in die Symbolleiste oder aus ihr heraus:</translation>
    </message>
    <message>
        <source>Add to Toolbar</source>
        <translation>Zur Symbolleiste hinzufügen</translation>
    </message>
    <message>
        <source>Remove from Toolbar</source>
        <translation>Aus der Symbolleiste entfernen</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Symbolleiste</translation>
    </message>
</context>
<context>
    <name>NSTouchBar</name>
    <message>
        <source>Customize Touch Bar…</source>
        <translation>Touch Bar anpassen…</translation>
    </message>
    <message>
        <source>Customize Touch Bar</source>
        <translation>Touch Bar anpassen</translation>
    </message>
    <message>
        <source>&amp;Touch Bar:</source>
        <translation>&amp;Touch Bar:</translation>
    </message>
    <message>
        <source>Drag your favorite &amp;items into the Touch Bar, or out of it:</source>
        <translation>Ziehen Sie Ihre bevorzugten &amp;Objekte in die Touch Bar oder aus ihr heraus:</translation>
    </message>
    <message>
        <source>Add to Touch Bar</source>
        <translation>Zur Touch Bar hinzufügen</translation>
    </message>
    <message>
        <source>Remove from Touch Bar</source>
        <translation>Aus der Touch Bar entfernen</translation>
    </message>
</context>
<context>
    <name>NSUndoManager</name>
    <message>
        <source>Undo</source>
        <translation>Widerrufen</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>%1 widerrufen</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>%1 wiederholen</translation>
    </message>
</context>
<context>
    <name>ToolbarCustomizationPalette</name>
    <message>
        <source>Move Left</source>
        <translation>Nach links</translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation>Nach rechts</translation>
    </message>
    <message>
        <source>Restore Default Set</source>
        <translation>Standardsatz wiederherstellen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Flexible Space</source>
        <translation>Variabler Abstand</translation>
    </message>
</context>
<context>
    <name>UIActivityViewController</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Could Not Copy</source>
        <translation>Kopieren nicht möglich</translation>
    </message>
    <message>
        <source>The clipboard cannot be reached.</source>
        <translation>Die Zwischenablage ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>Could Not Send by Email</source>
        <translation>Senden per E-Mail nicht möglich</translation>
    </message>
    <message>
        <source>Send by Email…</source>
        <translation>Per E-Mail senden …</translation>
    </message>
    <message>
        <source>No mail program is set up on this computer.</source>
        <translation>Auf diesem Computer ist kein E-Mail-Programm eingerichtet.</translation>
    </message>
    <message>
        <source>The images cannot be prepared for the message.</source>
        <translation>Die Bilder können nicht für die Nachricht vorbereitet werden.</translation>
    </message>
    <message>
        <source>The mail program could not be started.</source>
        <translation>Das E-Mail-Programm konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Drucken …</translation>
    </message>
    <message>
        <source>Could Not Print</source>
        <translation>Drucken nicht möglich</translation>
    </message>
    <message>
        <source>The printer “%1” did not accept the pages.</source>
        <translation>Der Drucker „%1“ hat die Seiten nicht angenommen.</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Als PDF sichern …</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>Could Not Save</source>
        <translation>Sichern nicht möglich</translation>
    </message>
    <message>
        <source>“%1” cannot be written.</source>
        <translation>„%1“ kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Save to Folder…</source>
        <translation>In Ordner sichern …</translation>
    </message>
    <message>
        <source>“%1” cannot be written in the folder “%2”: %3</source>
        <translation>„%1“ kann nicht in den Ordner „%2“ geschrieben werden: %3</translation>
    </message>
    <message>
        <source>Image %1.%2</source>
        <translation>Bild %1.%2</translation>
    </message>
    <message>
        <source>Every name is taken.</source>
        <translation>Alle Namen sind vergeben.</translation>
    </message>
    <message>
        <source>The image cannot be encoded.</source>
        <translation>Das Bild kann nicht codiert werden.</translation>
    </message>
    <message>
        <source>Save to Folder</source>
        <translation>In Ordner sichern</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Als PDF sichern</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>PDF-Dokumente (*.pdf)</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
</context>
<context>
    <name>UIImagePickerController</name>
    <message>
        <source>Take Photo</source>
        <translation>Foto aufnehmen</translation>
    </message>
    <message>
        <source>Choose Photo</source>
        <translation>Foto auswählen</translation>
    </message>
    <message>
        <source>Images (%1)</source>
        <translation>Bilder (%1)</translation>
    </message>
    <message>
        <source>“%1” could not be opened. It may not be an image, or it may be damaged or too large.</source>
        <translation>„%1“ konnte nicht geöffnet werden. Vielleicht ist es kein Bild, oder die Datei ist beschädigt oder zu groß.</translation>
    </message>
</context>
<context>
    <name>UINavigationController</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>UISplitViewController</name>
    <message>
        <source>Show Sidebar</source>
        <translation>Seitenleiste einblenden</translation>
    </message>
    <message>
        <source>Hide Sidebar</source>
        <translation>Seitenleiste ausblenden</translation>
    </message>
    <message>
        <source>Sidebar Divider</source>
        <translation>Trennlinie der Seitenleiste</translation>
    </message>
</context>
<context>
    <name>UIWindow</name>
    <message>
        <source>Hide Touch Bar</source>
        <translation>Touch Bar ausblenden</translation>
    </message>
    <message>
        <source>Show Touch Bar</source>
        <translation>Touch Bar einblenden</translation>
    </message>
</context>
</TS>
