<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>mervo::LanguageDispatcher</name>
    <message>
        <location filename="../module/language_dispatcher.cpp" line="35"/>
        <source>Espanhol</source>
        <translation>Español</translation>
    </message>
    <message>
        <location filename="../module/language_dispatcher.cpp" line="36"/>
        <source>Inglês</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <location filename="../module/language_dispatcher.cpp" line="37"/>
        <source>Português</source>
        <translation>Portugués</translation>
    </message>
</context>
</TS>
