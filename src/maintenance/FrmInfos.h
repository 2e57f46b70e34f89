#pragma once
// The information window: a few lines of text and an OK button; bBck marks the backup advice.
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;
class TDMPrincipal;

class TFrmInfos : public QDialog {
    Q_OBJECT
public:
    TFrmInfos(TDMPrincipal& principal, QWidget* parent = nullptr);
    bool bBck = false;
    QPlainTextEdit* Memo1;
    QPushButton* BtnOk;
    void Adiciona(const QStringList& linhas);
};
