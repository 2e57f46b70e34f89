#pragma once
// The supplies a service consumes (TAB_INSUMO_SV), laid into an order's or a budget's
// consumables when the service is put on it. A supply is a catalogue product (CM_COD_EST above 0)
// or a loose one (-1) described by its own upper-case texts without accents. The list shows the
// registered rows first, with the product's current texts, then the loose ones.
#include "context/Escolha.h"
#include "products/ProdutoEscolhido.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class TDMPrincipal;

class TInsumosSv : public QObject {
    Q_OBJECT
public:
    explicit TInsumosSv(TDMPrincipal& principal, QObject* parent = nullptr);

    struct TLinha {
        int iCodInsumo = 0; // CM_COD_INSUMO_SV
        int iCodEst = -1;   // -1 for a loose supply
        double dQtd = 0;
        QString sUnid, sCodigo, sCodFab, sDescricao;
    };

    // The rows of that service; 0 or less: none.
    void Carrega(int iCodSv);
    int CodSv() const { return m_iCodSv; }
    const QList<TLinha>& Linhas() const { return m_linhas; }

    // What the register tells the list (unset: the service counts as saved).
    std::function<bool()> ServicoPendente;
    // Opens the consumables finder with bInclusao; its choice is the pick with its quantity
    // (TProdutoEscolhido). The panel sets it to TFrmPesqInsumo; a test picks directly.
    std::function<Janelas::TResposta()> PesquisaInsumo;
    // Asks one text ("Informe a descrição" ...); false when cancelled. The panel sets it to an
    // input box; unset, every text is empty.
    std::function<bool(const QString& sPergunta, QString& sTexto)> PedeTexto;
    // Runs after every change of the rows (the panel hides the total note).
    std::function<void()> AposMudar;

    // Adds one row to the current service: a product's texts are read from the product; the
    // texts lose their accents, go to upper case and are cut to the columns' widths.
    bool IncluiInsumoSV(int iCodEst, const QString& sDescricao, const QString& sCodigo, const QString& sUnid,
                        double dQtd);
    bool AdicionaDoCadastro(); // "Adicionar do cadastro"
    bool AdicionaAvulso();     // "Adicionar avulso"
    bool AlteraQtd(int linha); // "Alterar Quantidade" of that listed row (-1: none)
    bool Apaga(int linha);     // "Apagar" of that listed row (-1: none)
    // "Mostrar total em insumos": the value of each registered row's product by the setting
    // CM_VALOR_INSUMO, counted once per row; loose rows are skipped.
    double TotalInsumos();

private:
    bool guarda(); // the buttons' guard: a saved service
    void mudou();

    TDMPrincipal& m_p;
    int m_iCodSv = 0;
    QList<TLinha> m_linhas;
};
