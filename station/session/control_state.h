#pragma once

// The station's controls as state: what each control shows and allows, keyed by the control's
// name. The session decides it; the window only mirrors it onto its widgets. Captions are kept
// as their Portuguese source texts and translated when mirrored.

#include <QHash>
#include <QString>
#include <optional>

namespace mervo {

struct EstadoControle {
    bool visivel = true;
    bool habilitado = true;
    bool somenteLeitura = false;       // text fields
    bool marcado = false;              // check boxes, switches, radio items
    std::optional<QString> texto;      // caption or content; left alone while unset
    int indice = -1;                   // radio groups and selectors: the chosen item (-1: none)
    QString cor;                       // text colour name ("red", "#C1F3F9"); empty: the default
    QString fundo;                     // background colour name; empty: the default
};

class ControlesEstacao {
public:
    EstadoControle &operator[](const QString &name) { return controls_[name]; }
    EstadoControle value(const QString &name) const { return controls_.value(name); }
    bool contains(const QString &name) const { return controls_.contains(name); }
    QStringList names() const { return controls_.keys(); }

    // Shortcuts for the rules that read like the station's own sentences.
    void mostra(const QString &name, bool visible) { controls_[name].visivel = visible; }
    void habilita(const QString &name, bool enabled) { controls_[name].habilitado = enabled; }
    void marca(const QString &name, bool checked) { controls_[name].marcado = checked; }
    void texto(const QString &name, const QString &text) { controls_[name].texto = text; }
    bool marcado(const QString &name) const { return controls_.value(name).marcado; }
    bool habilitado(const QString &name) const { return controls_.value(name).habilitado; }
    bool visivel(const QString &name) const { return controls_.value(name).visivel; }
    QString textoDe(const QString &name) const { return controls_.value(name).texto.value_or(QString()); }

private:
    QHash<QString, EstadoControle> controls_;
};

} // namespace mervo
