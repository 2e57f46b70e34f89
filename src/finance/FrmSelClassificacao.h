#pragma once
// The pickers of the finance classification (finance/ClassificacaoFin.h): "SELECIONAR CATEGORIA"
// (TFrmSelCateg), "SELECIONAR DESCRIÇÃO" (TFrmSelDescr) and "SELECIONAR ORIGEM" (TFrmSelOrigem).
//
// The opener makes the picker with its fields as properties and shows it modally; the code chosen
// is then the window's choice (property escolha). The fields are those of
// TDefClassificacao: iTipoConta (the kind listed) and, for descriptions, iCodCateg; the table and
// its columns, the title and its ending, and the columns and values of a quick create come with
// the usual values and may be replaced (an expense's origin picker is captioned "SELECIONAR
// DESTINO" with sTitulo "Destino" and sSufixo "o").
//
// Enter in the search box lists the rows containing the text and moves to the list; "Selecionar",
// a double click or Enter in the list chooses the row; Esc closes without a choice. "Cadastro"
// opens the register of the kind (and category) and lists again afterwards; "Nova" asks a text and
// creates the row (finance/ClassificacaoFin.h CriaRapido). Both ask the right of screen 53
// (categories) or 54 (descriptions) first.
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "finance/ClassificacaoFin.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class TGradeClassificacao;
class TModeloClassificacao;

class TFrmSelClassificacao : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sTabela MEMBER sTabela)
    Q_PROPERTY(QString sCampoCod MEMBER sCampoCod)
    Q_PROPERTY(QString sCampo MEMBER sCampo)
    Q_PROPERTY(QString sTitulo MEMBER sTitulo)
    Q_PROPERTY(QString sSufixo MEMBER sSufixo)
    Q_PROPERTY(QString sCamposInsert MEMBER sCamposInsert)
    Q_PROPERTY(QString sValoresInsert MEMBER sValoresInsert)
    Q_PROPERTY(int iTipoConta MEMBER iTipoConta)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    QString sTabela, sCampoCod, sCampo, sTitulo, sSufixo, sCamposInsert, sValoresInsert;
    int iTipoConta = 0;

    QLineEdit* EdtPesquisa = nullptr;
    TGradeClassificacao* GrdLista = nullptr;
    TModeloClassificacao* Modelo = nullptr;
    QPushButton* BtnCadastro = nullptr;   // "Cadastro"
    QPushButton* BtnNova = nullptr;       // "Nova"
    QPushButton* BtnSelecionar = nullptr; // "Selecionar"
    TClassificacaoFin Logica;
    QVariant Escolha() const { return Janelas::Variante(Logica.Escolha()); }

    // Typed in the quick create's prompt (false when it was cancelled); a dialog box by default.
    std::function<bool(const QString& sPergunta, QString& sTexto)> PedeTexto;

public slots:
    void Filtra();
    void BtnSelecionarClick();
    void BtnCadastroClick();
    void BtnNovaClick();

protected:
    TFrmSelClassificacao(TDMPrincipal& principal, TTipoClassificacao tipo, const QString& sCaption, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // The fields into the logic's definition, before each list.
    virtual void LeCampos();
    // Opens the register of the kind listed.
    virtual void AbreCadastro();

    TDMPrincipal& m_p;
    class QGridLayout* m_campos = nullptr; // the lines over the list: row 0 a picker's own, row 1 the search
    bool m_mostrada = false;
};

class TFrmSelCateg : public TFrmSelClassificacao {
    Q_OBJECT
public:
    explicit TFrmSelCateg(TDMPrincipal& principal, QWidget* parent = nullptr);

protected:
    void AbreCadastro() override;
};

class TFrmSelDescr : public TFrmSelClassificacao {
    Q_OBJECT
    Q_PROPERTY(int iCodCateg MEMBER iCodCateg)
public:
    explicit TFrmSelDescr(TDMPrincipal& principal, QWidget* parent = nullptr);
    int iCodCateg = 0;
    QLineEdit* EdtCategoria = nullptr; // the category's name beside "CATEGORIA:", read only

protected:
    void LeCampos() override;
    void AbreCadastro() override;
};

class TFrmSelOrigem : public TFrmSelClassificacao {
    Q_OBJECT
public:
    explicit TFrmSelOrigem(TDMPrincipal& principal, QWidget* parent = nullptr);

protected:
    void AbreCadastro() override;
};
