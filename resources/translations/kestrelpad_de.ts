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
</context>
</TS>
