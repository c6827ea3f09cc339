<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Localizable</name>
    <message>
        <source>Delete Entry</source>
        <translation>Supprimer l’entrée</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Open in New Window</source>
        <translation>Ouvrir dans une nouvelle fenêtre</translation>
    </message>
    <message>
        <source>New Entry</source>
        <translation>Nouvelle entrée</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>Ajouter une image</translation>
    </message>
    <message>
        <source>Suggested</source>
        <translation>Suggestions</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Retirer des favoris</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Ajouter aux favoris</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partager</translation>
    </message>
    <message>
        <source>Add Photo</source>
        <translation>Ajouter une photo</translation>
    </message>
    <message>
        <source>Add a new entry</source>
        <translation>Ajouter une nouvelle entrée</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Favori</translation>
    </message>
    <message>
        <source>Entry Options</source>
        <translation>Options de l’entrée</translation>
    </message>
    <message>
        <source>Add a photo to your entry</source>
        <translation>Ajoutez une photo à votre entrée</translation>
    </message>
    <message>
        <source>Take Photo</source>
        <translation>Prendre une photo</translation>
    </message>
    <message>
        <source>Choose Photo</source>
        <translation>Choisir une photo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Appareil photo</translation>
    </message>
    <message>
        <source>Photo Library</source>
        <translation>Photothèque</translation>
    </message>
    <message>
        <source>Add Entry</source>
        <translation>Ajouter une entrée</translation>
    </message>
    <message>
        <source>Previous Entry</source>
        <translation>Entrée précédente</translation>
    </message>
    <message>
        <source>Next Entry</source>
        <translation>Entrée suivante</translation>
    </message>
    <message>
        <source>Delete %1 %2</source>
        <extracomment>The Delete menu command for the selected entry: its date, then its time.</extracomment>
        <translation>Supprimer %1 %2</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>New Window</source>
        <translation>Nouvelle fenêtre</translation>
    </message>
    <message>
        <source>Share…</source>
        <translation>Partager…</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Fermer la fenêtre</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Préférences…</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Aller</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Présentation</translation>
    </message>
    <message>
        <source>Show Sidebar</source>
        <translation>Afficher la barre latérale</translation>
    </message>
    <message>
        <source>Customize Toolbar…</source>
        <translation>Personnaliser la barre d’outils…</translation>
    </message>
    <message>
        <source>Show Touch Bar</source>
        <translation>Afficher la Touch Bar</translation>
    </message>
    <message>
        <source>The editor shows the text in black on a white page, whatever the desktop&apos;s colours.</source>
        <translation>L’éditeur affiche le texte en noir sur une page blanche, quelles que soient les couleurs du bureau.</translation>
    </message>
    <message>
        <source>The name that signs the entries you share.</source>
        <translation>Le nom qui signe les entrées que vous partagez.</translation>
    </message>
    <message>
        <source>Shared text ends with a line bearing your name, when a name is set.</source>
        <translation>Le texte partagé se termine par une ligne portant votre nom, si un nom est défini.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Settings cannot be saved to %1. Changes apply until Kestrelpad quits.</source>
        <translation>Les réglages ne peuvent pas être enregistrés dans %1. Les modifications s’appliquent jusqu’à ce que Kestrelpad se ferme.</translation>
    </message>
    <message>
        <source>Show entries in black on white</source>
        <translation>Afficher les entrées en noir sur blanc</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Sign shared entries with my name</source>
        <translation>Signer de mon nom les entrées partagées</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Share Entry</source>
        <translation>Partager l’entrée</translation>
    </message>
    <message>
        <source>The Saved Journal Could Not Be Opened</source>
        <translation>Le journal enregistré n’a pas pu être ouvert</translation>
    </message>
    <message>
        <source>Kestrelpad began a new journal. The saved journal was moved to %1.</source>
        <translation>Kestrelpad a commencé un nouveau journal. Le journal enregistré a été déplacé vers %1.</translation>
    </message>
    <message>
        <source>The Journal Cannot Be Saved</source>
        <translation>Le journal ne peut pas être enregistré</translation>
    </message>
    <message>
        <source>Changes cannot be saved to %1. The journal stays open until Kestrelpad quits.</source>
        <translation>Les modifications ne peuvent pas être enregistrées dans %1. Le journal reste ouvert jusqu’à ce que Kestrelpad quitte.</translation>
    </message>
    <message>
        <source>Delete the Saved Journal?</source>
        <translation>Supprimer le journal enregistré&#xa0;?</translation>
    </message>
    <message>
        <source>The journal is no longer kept between launches. Its file %1 can be deleted or kept.</source>
        <translation>Le journal n’est plus conservé entre les lancements. Son fichier %1 peut être supprimé ou conservé.</translation>
    </message>
    <message>
        <source>Delete Saved Journal</source>
        <translation>Supprimer le journal enregistré</translation>
    </message>
    <message>
        <source>Keep File</source>
        <translation>Conserver le fichier</translation>
    </message>
    <message>
        <source>The journal is saved on this computer and opens again at the next launch.</source>
        <translation>Le journal est enregistré sur cet ordinateur et s’ouvre de nouveau au prochain lancement.</translation>
    </message>
    <message>
        <source>Keep the journal between launches</source>
        <translation>Conserver le journal entre les lancements</translation>
    </message>
    <message>
        <source>Has Images</source>
        <translation>Contient des images</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Image %1 of %2</source>
        <translation>Image %1 sur %2</translation>
    </message>
    <message>
        <source>Entry Text</source>
        <translation>Texte de l’entrée</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entrées</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
</context>
<context>
    <name>NSToolbar</name>
    <message>
        <source>Customize Toolbar</source>
        <translation>Personnaliser la barre d’outils</translation>
    </message>
    <message>
        <source>&amp;Toolbar:</source>
        <translation>&amp;Barre d’outils&#xa0;:</translation>
    </message>
    <message>
        <source>Drag your favorite &amp;items into the toolbar, or out of it:</source>
        <translation>Faites glisser vos &amp;éléments favoris dans la barre d’outils, ou hors de celle-ci&#xa0;:</translation>
    </message>
    <message>
        <source>Add to Toolbar</source>
        <translation>Ajouter à la barre d’outils</translation>
    </message>
    <message>
        <source>Remove from Toolbar</source>
        <translation>Retirer de la barre d’outils</translation>
    </message>
    <message>
        <source>Customize Toolbar…</source>
        <translation>Personnaliser la barre d’outils…</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Barre d’outils</translation>
    </message>
</context>
<context>
    <name>NSTouchBar</name>
    <message>
        <source>Customize Touch Bar…</source>
        <translation>Personnaliser la Touch Bar…</translation>
    </message>
    <message>
        <source>Customize Touch Bar</source>
        <translation>Personnaliser la Touch Bar</translation>
    </message>
    <message>
        <source>&amp;Touch Bar:</source>
        <translation>&amp;Touch Bar&#xa0;:</translation>
    </message>
    <message>
        <source>Drag your favorite &amp;items into the Touch Bar, or out of it:</source>
        <translation>Faites glisser vos &amp;éléments favoris dans la Touch Bar, ou hors de celle-ci&#xa0;:</translation>
    </message>
    <message>
        <source>Add to Touch Bar</source>
        <translation>Ajouter à la Touch Bar</translation>
    </message>
    <message>
        <source>Remove from Touch Bar</source>
        <translation>Retirer de la Touch Bar</translation>
    </message>
</context>
<context>
    <name>NSUndoManager</name>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Annuler %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Rétablir %1</translation>
    </message>
</context>
<context>
    <name>ToolbarCustomizationPalette</name>
    <message>
        <source>Move Left</source>
        <translation>Déplacer vers la gauche</translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation>Déplacer vers la droite</translation>
    </message>
    <message>
        <source>Restore Default Set</source>
        <translation>Rétablir l’ensemble par défaut</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Flexible Space</source>
        <translation>Espace flexible</translation>
    </message>
</context>
<context>
    <name>UIActivityViewController</name>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Could Not Copy</source>
        <translation>Copie impossible</translation>
    </message>
    <message>
        <source>The clipboard cannot be reached.</source>
        <translation>Le presse-papiers est inaccessible.</translation>
    </message>
    <message>
        <source>Could Not Send by Email</source>
        <translation>Envoi par e-mail impossible</translation>
    </message>
    <message>
        <source>Send by Email…</source>
        <translation>Envoyer par e-mail…</translation>
    </message>
    <message>
        <source>No mail program is set up on this computer.</source>
        <translation>Aucun programme de messagerie n’est configuré sur cet ordinateur.</translation>
    </message>
    <message>
        <source>The images cannot be prepared for the message.</source>
        <translation>Les images ne peuvent pas être préparées pour le message.</translation>
    </message>
    <message>
        <source>The mail program could not be started.</source>
        <translation>Le programme de messagerie n’a pas pu être lancé.</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Imprimer…</translation>
    </message>
    <message>
        <source>Could Not Print</source>
        <translation>Impression impossible</translation>
    </message>
    <message>
        <source>The printer “%1” did not accept the pages.</source>
        <translation>L’imprimante «&#xa0;%1&#xa0;» n’a pas accepté les pages.</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Enregistrer au format PDF…</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Could Not Save</source>
        <translation>Enregistrement impossible</translation>
    </message>
    <message>
        <source>“%1” cannot be written.</source>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>Save to Folder…</source>
        <translation>Enregistrer dans un dossier…</translation>
    </message>
    <message>
        <source>“%1” cannot be written in the folder “%2”: %3</source>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être écrit dans le dossier «&#xa0;%2&#xa0;»&#xa0;: %3</translation>
    </message>
    <message>
        <source>Image %1.%2</source>
        <translation>Image %1.%2</translation>
    </message>
    <message>
        <source>Every name is taken.</source>
        <translation>Tous les noms sont déjà pris.</translation>
    </message>
    <message>
        <source>The image cannot be encoded.</source>
        <translation>L’image ne peut pas être encodée.</translation>
    </message>
    <message>
        <source>Save to Folder</source>
        <translation>Enregistrer dans un dossier</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Enregistrer au format PDF</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>Documents PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partager</translation>
    </message>
</context>
<context>
    <name>UIImagePickerController</name>
    <message>
        <source>Take Photo</source>
        <translation>Prendre une photo</translation>
    </message>
    <message>
        <source>Choose Photo</source>
        <translation>Choisir une photo</translation>
    </message>
    <message>
        <source>Images (%1)</source>
        <translation>Images (%1)</translation>
    </message>
    <message>
        <source>“%1” could not be opened. It may not be an image, or it may be damaged or too large.</source>
        <translation>«&#xa0;%1&#xa0;» n’a pas pu être ouvert. Ce n’est peut-être pas une image, ou le fichier est endommagé ou trop volumineux.</translation>
    </message>
</context>
<context>
    <name>UINavigationController</name>
    <message>
        <source>Back</source>
        <translation>Précédent</translation>
    </message>
</context>
<context>
    <name>UISplitViewController</name>
    <message>
        <source>Show Sidebar</source>
        <translation>Afficher la barre latérale</translation>
    </message>
    <message>
        <source>Hide Sidebar</source>
        <translation>Masquer la barre latérale</translation>
    </message>
    <message>
        <source>Sidebar Divider</source>
        <translation>Séparateur de la barre latérale</translation>
    </message>
</context>
<context>
    <name>UIWindow</name>
    <message>
        <source>Hide Touch Bar</source>
        <translation>Masquer la Touch Bar</translation>
    </message>
    <message>
        <source>Show Touch Bar</source>
        <translation>Afficher la Touch Bar</translation>
    </message>
</context>
</TS>
