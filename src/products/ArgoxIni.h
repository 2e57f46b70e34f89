#pragma once
// The older text settings of the Argox label, ARGOX.INI beside the executable: a Windows INI
// text (Windows-1252) of sections and "key = value" lines after a block of ";" comments. Only
// read here, so a small reader of our own does (QSettings would take backslashes as escapes).
// Sections and keys are found without regard to case; values come trimmed.
#include <QHash>
#include <QString>

class TArgoxIni {
public:
    // False when the file cannot be read.
    bool Carrega(const QString& sArquivo);
    void CarregaTexto(const QString& sTexto);
    bool TemSecao(const QString& sSecao) const;
    QString Valor(const QString& sSecao, const QString& sChave) const;
    // The value as a whole number, or iPadrao when it is none ("A" is none, nor is "").
    int Inteiro(const QString& sSecao, const QString& sChave, int iPadrao) const;
    // "S" or "s".
    bool Sim(const QString& sSecao, const QString& sChave) const;

private:
    QHash<QString, QHash<QString, QString>> m_secoes; // by upper-case names
};
