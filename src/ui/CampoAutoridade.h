#pragma once
// The field of an installation setting that names a PEM file of certification authorities
// (Email/CA, Ftp/CA): its path typed or picked with "...", empty for the system's store. Read
// from Instalacao.ini when made; Grava writes it back, refusing a path that names no readable
// file.
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

class TCampoAutoridade : public QWidget {
    Q_OBJECT
public:
    // sChave the setting; sNome the objectName of its edit (the button's is "Btn" + it).
    TCampoAutoridade(const QString& sChave, const char* sNome, QWidget* pai);

    QLineEdit* Edt = nullptr;
    QPushButton* Btn = nullptr;
    // The PEM file picked (empty: none); tests answer here.
    std::function<QString()> EscolheArquivo;

    // The path as the setting holds it now, shown in the edit.
    void Carrega();
    // The edit's path written to the setting; the notice of a refused path, empty when written.
    QString Grava() const;

private:
    QString m_sChave;
};
