#pragma once
// "DEFEITOS REPORTADOS": the defect lines of one document (iCodOs, set by the opener) typed in
// place in one grid column "Defeito"; Enter, and a key typed on a full line, go on to a new line.
// "Impressão" (F9) previews the defect sheet. The rules are TDefRepOS's.
#include "services/DefRepOS.h"
#include "ui/FrmCadastro.h"

#include <QStyledItemDelegate>

#include <memory>

class QAction;
class QMenu;

// The cell editor of a defect line: tells the window about Enter and about a key typed while the
// line already holds its 100 characters, instead of handling them itself.
class TEditorDefeito : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;

signals:
    void Enter();
    void LinhaCheia(const QString& texto); // the key's text, for the new line

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

class TFrmDefRepOS : public TFrmCadastroGrade {
    Q_OBJECT
    Q_PROPERTY(int iCodOs MEMBER iCodOs)
public:
    explicit TFrmDefRepOS(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodOs = 0;
    QString sTipoImpressao; // "Imprimir" once the sheet was asked for

    QPushButton* BtnImpressao = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Excluirlinha1 = nullptr;

    TDefRepOS& Logica() { return *m_logica; }

public slots:
    void BtnNovoClick() override;
    void BtnSalvarClick() override;
    void BtnExcluirClick() override;
    void BtnImpressaoClick();
    void Excluirlinha1Click();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TFrmDefRepOS(TDMPrincipal& principal, std::unique_ptr<TDefRepOS> logica, QWidget* parent);
    void GradeEnter();
    void GradeLinhaCheia(const QString& texto);
    void editaAtual();
    std::unique_ptr<TDefRepOS> m_logica;
    bool m_abriu = false;
};
