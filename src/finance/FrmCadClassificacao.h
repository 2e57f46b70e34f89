#pragma once
// The registers of the finance classification (finance/ClassificacaoFin.h), one page per account
// kind with its tabs on the left: "CADASTRO DE CATEGORIAS" (TFrmCadCategCta), "CADASTRO DE
// DESCRIÇÕES" (TFrmNovoCadDescrCta) and "CADASTRO DE  PAGO A / RECEBIDO DE" (TFrmCadOrigem). The
// pickers open them with iCodTipoCta (the kind whose page opens) and, for descriptions, iCodCateg.
//
// Each page has an entry box with "Adicionar" (Enter in the box adds too), the list, typed over
// in place (Enter or leaving the cell posts it), and "Excluir". A row added clears the entry
// boxes of every page. Closing with a cell being typed asks whether to save it; a refused save
// keeps the window open. The description register stays on its kind's page (another page is put
// back with "Não é possivel trocar de ABA."), lists the descriptions of its category, shown beside
// "CATEGORIA:" and chosen with the button beside it, and without a category refuses every key
// typed in an entry box and "Adicionar".
#include "finance/ClassificacaoFin.h"

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TGradeClassificacao;
class TModeloClassificacao;

class TFrmCadClassificacao : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodTipoCta MEMBER iCodTipoCta)
public:
    int iCodTipoCta = 1; // the account kind whose page opens

    struct TPagina {
        QWidget* Pagina = nullptr;
        QLineEdit* EdtCategoria = nullptr; // descriptions only: the category's name, read only
        QToolButton* BtnSelCateg = nullptr; // descriptions only: chooses the category
        QLineEdit* EdtNovo = nullptr;      // EdtNovo1 .. EdtNovo7
        QPushButton* BtnAdicionar = nullptr;
        TGradeClassificacao* GrdLista = nullptr;
        TModeloClassificacao* Modelo = nullptr;
        QPushButton* BtnExcluir = nullptr;
    };
    QTabWidget* pgcTipos = nullptr;
    QList<TPagina> Paginas;
    TClassificacaoFin Logica;

    // The page shown now.
    TPagina& PaginaAtual();

public slots:
    void BtnAdicionarClick();
    void BtnExcluirClick();
    virtual void pgcTiposChange(int iPagina);
    void reject() override;

protected:
    TFrmCadClassificacao(TDMPrincipal& principal, TTipoClassificacao tipo, const QString& sCaption, const QString& sRotulo,
                         const QString& sColuna, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // The list of the page shown, the row of iSeleciona current when it is there.
    virtual void Abre(int iSeleciona = -1);
    // Whether the window may close: a cell being typed is asked about.
    bool PodeFechar();
    // Whether a row may be added now (false after the register's notice).
    virtual bool PodeIncluir() { return true; }

    TDMPrincipal& m_p;
    bool m_mostrada = false;
};

class TFrmCadCategCta : public TFrmCadClassificacao {
    Q_OBJECT
public:
    explicit TFrmCadCategCta(TDMPrincipal& principal, QWidget* parent = nullptr);
};

class TFrmCadOrigem : public TFrmCadClassificacao {
    Q_OBJECT
public:
    explicit TFrmCadOrigem(TDMPrincipal& principal, QWidget* parent = nullptr);
};

class TFrmNovoCadDescrCta : public TFrmCadClassificacao {
    Q_OBJECT
    Q_PROPERTY(int iCodCateg MEMBER iCodCateg)
public:
    explicit TFrmNovoCadDescrCta(TDMPrincipal& principal, QWidget* parent = nullptr);
    int iCodCateg = 0;   // the category whose descriptions are listed
    bool bAviso = false; // set once shown: another page is refused with the notice

    // Whether a category is chosen (its row exists).
    bool TemCategoria() const { return !m_nomeCategoria.isNull(); }

public slots:
    void BtnSelCategClick();
    void pgcTiposChange(int iPagina) override;

protected:
    void Abre(int iSeleciona = -1) override;
    bool PodeIncluir() override;

private:
    QString m_nomeCategoria;
};
