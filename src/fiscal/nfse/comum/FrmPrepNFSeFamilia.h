#pragma once
// The base of the hand-built families' preparation windows (Betha, Ginfes, SigCorp, IPM, Acessor
// Público): the opener's properties, the taker page "Destinatário" (read-only, with "Alterar
// dados do Cliente"), the RPS page most families share, the bar ("Salvar", "Emitir", "Imprimir",
// "Configurações", "Excluir RPS") and what its buttons do, the first show that opens the RPS named
// and the question on closing with unsaved changes. Each family gives its preparation logic, its
// lists and names as data, and small hooks. The order's dispatch sets iCodOs, iCodCli, iTotSv,
// iTotDesc (cents) and iCodRps (-1: a new RPS, filled and not yet saved). "Salvar" is enabled
// exactly while the RPS has unsaved changes.
#include "fiscal/nfse/comum/ControlesNFSe.h"
#include "fiscal/nfse/comum/JanelaPrepNFSe.h"

#include <functional>
#include <memory>
#include <type_traits>

class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

// A family's preparation logic as the window uses it.
class IRpsJanelaNFSe {
public:
    virtual ~IRpsJanelaNFSe() = default;
    virtual bool Abre(int iCodOs, int iCodCli, double dTotSv, double dTotDesc, int iCodRps) = 0;
    virtual QVariant Campo(const QString& c) const = 0;
    virtual QString Texto(const QString& c) const = 0;
    virtual void Altera(const QString& c, const QVariant& v) = 0;
    virtual bool Editando() const = 0;
    virtual void Salva() = 0;
    virtual void Cancela() = 0;
    virtual QString Situacao() const = 0;
    virtual QString Municipio() const = 0;
    virtual void LocalDoServico(bool bTomador) = 0;
    virtual void RecalcRPS() = 0;
    virtual bool ExcluirRPS() = 0;
    // True when the note was issued and the window is done with it.
    virtual bool Emitir() = 0;
    virtual void Imprimir() = 0;
};

using TPedeTextoNFSe = std::function<bool(const QString& sTitulo, const QString& sPrompt, QString& sTexto)>;

// Any family's TPrepNFSe... under that interface.
template <class P>
class TRpsJanelaNFSe final : public IRpsJanelaNFSe {
public:
    TRpsJanelaNFSe(P& prep, const TPedeTextoNFSe& pede) : m(prep)
    {
        if constexpr (requires { prep.PedeTexto; })
            m.PedeTexto = pede;
    }
    bool Abre(int iCodOs, int iCodCli, double dTotSv, double dTotDesc, int iCodRps) override
    {
        m.iCodOs = iCodOs;
        m.iCodCli = iCodCli;
        m.dTotSv = dTotSv;
        if constexpr (requires { m.dTotDesc; })
            m.dTotDesc = dTotDesc;
        return m.Abre(iCodRps);
    }
    QVariant Campo(const QString& c) const override { return m.Campo(c); }
    QString Texto(const QString& c) const override { return m.Texto(c); }
    void Altera(const QString& c, const QVariant& v) override { m.Altera(c, v); }
    bool Editando() const override { return m.Editando(); }
    void Salva() override { m.Salva(); }
    void Cancela() override { m.Cancela(); }
    QString Situacao() const override { return m.Situacao(); }
    QString Municipio() const override { return m.Municipio(); }
    void LocalDoServico(bool bTomador) override { m.LocalDoServico(bTomador); }
    void RecalcRPS() override { m.RecalcRPS(); }
    bool ExcluirRPS() override { return m.ExcluirRPS(); }
    bool Emitir() override
    {
        if constexpr (std::is_same_v<decltype(m.Emitir()), bool>)
            return m.Emitir();
        else {
            m.Emitir();
            return false;
        }
    }
    void Imprimir() override { m.Imprimir(); }

private:
    P& m;
};

class TFrmPrepNFSeFamilia : public TJanelaPrepNFSe {
    Q_OBJECT
public:
    ~TFrmPrepNFSeFamilia() override;

    // Shows the RPS the opener named (done when the window is first shown).
    bool AbreRps();

    QTabWidget* cxPageControl1 = nullptr;
    QLineEdit* EdtNumRps = nullptr;
    QLineEdit* EdtSituacao = nullptr;
    QLineEdit* EdtProtocolo = nullptr;
    QLineEdit* EdtMunicipio = nullptr;
    QPlainTextEdit* MemoDiscr = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnEmitir = nullptr;
    QPushButton* cxButton5 = nullptr; // "Imprimir"
    QPushButton* cxButton7 = nullptr; // "Configurações"
    QPushButton* cxButton8 = nullptr; // "Excluir RPS"
    QPushButton* cxButton9 = nullptr; // "Recalcular"
    QPushButton* BtnEmitente = nullptr;
    QPushButton* BtnDestinatario = nullptr;
    QPushButton* btnEditaCli = nullptr;

public slots:
    void BtnSalvarClick();
    void BtnEmitirClick();
    void ImprimirClick();
    void ConfiguracoesClick();
    void ExcluirClick();
    void RecalcularClick();

protected:
    // What differs between the families' windows besides their pages.
    struct TForma {
        const char* sJanelaCfg;             // what "Configurações" opens
        const char* sNomeEmitir = "cxButton4";
        bool bDireitoCliente = false;       // "Alterar dados do Cliente" asks for the register's right
        bool bPrevineOcultar = true;
    };
    // The RPS page of the Betha, Ginfes, IPM and Acessor families.
    struct TPaginaRps {
        QList<QPair<const char*, const char*>> naturezas;
        const char* sRotuloNatureza;
        QList<QPair<const char*, const char*>> situacoesIss;
        // The family's own fields of "DADOS DO RPS", made after "Natureza" (the tab order) in
        // the rows above the emission, which stands at iLinhaEmissao.
        std::function<void(QWidget* grupo, QGridLayout* dados)> campos;
        int iLinhaEmissao;
        bool bCodTrib;          // "Código de Tributação do Município" under the item
        bool bSeletorMunicipio; // the service city's picker beside it
        const char* sNomeEmitente;
        const char* sNomeDestinatario;
        int iAbaInterna;        // "SERVIÇO" (0) or "VALORES" (1) first
    };

    TFrmPrepNFSeFamilia(TDMPrincipal& principal, QWidget* pai, const TForma& forma);

    // The family's logic, owned by the family and living as long as the window.
    template <class P>
    void usa(P& prep)
    {
        m_rps = std::make_unique<TRpsJanelaNFSe<P>>(prep, pedeTexto());
    }
    IRpsJanelaNFSe& rps() const { return *m_rps; }

    // The window's layout, the pages and the taker page (its group and (label, column) boxes).
    void paginas(const QString& sGrupoCliente, const QList<QPair<const char*, const char*>>& campos);
    // The shared RPS page; the grids of "DADOS DO RPS" and of the service page.
    void paginaRps(const TPaginaRps& pagina, QGridLayout** dados = nullptr, QGridLayout** servico = nullptr);
    // The bar below the pages and what every button does.
    void barra();

    // The value boxes (label, column) three to a row of lv from row 0; the row for what follows
    // them. A value is written back when it differs in cents (bCentavos) or by half a cent.
    int grade(QWidget* pagina, QGridLayout* lv, const QList<QPair<const char*, const char*>>& campos, bool bCentavos);
    // A text box bound to a column of the row.
    TLigacaoNFSe liga(QLineEdit* e, const char* coluna);
    std::function<QString()> coluna(const char* c) const;
    std::function<void(const QString&)> define(const char* c);

    // The controls into the row; false (after its notice) when the row may not be edited.
    virtual bool colhe();
    virtual bool podeEmitir() const { return true; }
    // After "Configurações" closed: the family reloads what the settings gave.
    virtual void aposConfiguracao() {}
    // The controls and the taker page from the row; "Salvar" enabled exactly while editing.
    void mostra();
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    TDMPrincipal& m_p;
    QList<TLigacaoNFSe> m_ligacoes;
    bool m_bMostrando = false;
    bool m_bAlterado = false; // something typed since the last show

private:
    TPedeTextoNFSe pedeTexto();
    TForma m_forma;
    std::unique_ptr<IRpsJanelaNFSe> m_rps;
    QVBoxLayout* m_lay = nullptr;
    QList<QPair<QLineEdit*, QString>> m_cliente;
    bool m_bAberto = false;
    bool m_bLigado = false;
};
