#pragma once
// The service finder's work (TFrmPesqServGeral): the list of catalogue services under the search
// text, the service type, the vehicle and the inactive filter, with the value each row bills,
// and the pick that hands services back to the opener: the service chosen (single pick) or the
// list of services picked (TServicoEscolhido, in pick order), the window's choice.
//
// Typed texts are bound parameters; the user's own "%" and "_" still act as LIKE wildcards. A
// "starts with" test binds its fixed start to STARTING WITH over the upper-cased index of the
// column, and the exact LIKE decides, so the rows are those of the plain LIKE.
#include "core/Dinheiro.h"
#include "ui/ModeloConsulta.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantList>

class TDMPrincipal;

// A service picked in the finder's list, with the quantity confirmed there. Picking a service
// twice gives two of them.
struct TServicoEscolhido {
    int iCodSv = 0;   // CM_COD_SV
    QString sQtd;     // as typed; the opener decides what it accepts
    TCentavos dValor; // the row's value
    int iCodFor = -1; // the supplier of an outsourced service, -1 otherwise

    friend bool operator==(const TServicoEscolhido&, const TServicoEscolhido&) = default;
};
Q_DECLARE_METATYPE(TServicoEscolhido)

// The finder's list: a screenful first, more as the grid scrolls; VALOR shown "#,##0.00".
class TModeloServicos : public TModeloConsulta {
    Q_OBJECT
public:
    using TModeloConsulta::TModeloConsulta;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
};

class TPesqServGeral {
public:
    // "Tipo do filtro".
    enum class TModoTexto { IniciaCom, Tem };
    // "Ordenar por", in its items' order; Nenhuma while nothing is chosen.
    enum class TOrdem { Nenhuma = -1, Descricao, Valor, Tipo, Classe, Codigo };
    static QStringList TextosModo();  // "Inicia com", "Tem"
    static QStringList TextosOrdem(); // "Descrição", "Valor", "Tipo", "Classe", "Código"
    static inline const QString kTodos = QStringLiteral("Todos");

    struct TFiltro {
        QString sTexto; // "Pesquisa", as typed
        TModoTexto modo = TModoTexto::IniciaCom;
        bool bInativos = true;        // "Incluir inativos"
        QString sTipo = kTodos;       // a type's description or "Todos"
        bool bFiltraVeiculo = false;  // "Filtrar por veículo (aplicação)"
        QString sVeiculo;             // "Veículo"
        TOrdem ordem = TOrdem::Nenhuma;
    };

    explicit TPesqServGeral(TDMPrincipal& principal);

    // The opener's options (see TFrmPesqServGeral).
    bool bSeleciona = false;
    bool bNFE = false;
    bool bTerceiros = false;

    // The list's statement and its values, rebuilt from the filter. Raises TErroBanco (the type
    // is looked up by its description; one that no longer exists adds no condition).
    QString Sql(const TFiltro& filtro, QVariantList& valores);
    // Opens the list. Raises TErroBanco.
    void Filtra(const TFiltro& filtro, TModeloServicos& modelo);
    // "Todos" and every type's description, in description order.
    QStringList Tipos();
    // The text before the first blank, or the whole text.
    static QString PrimeiraPalavra(const QString& sTexto);

    // ---- the pick ----------------------------------------------------------------------------
    struct TServico {
        bool bLinha = false; // the list had a current row
        int iCodSv = 0;
        TCentavos dValor;
        int iCodFor = -1;
    };
    static TServico Servico(const TModeloServicos& modelo, int iLinha);

    enum class TResultado {
        Nada,        // nothing picked (no row, a cancelled prompt, a refused right)
        Incluido,    // a service added to Escolhidos(); the window stays open
        Selecionado, // single pick: Selecionado() set (0 for no row); the window closes with OK
        FocoPesquisa // refused with a notice; the focus goes to the search text
    };
    // Double click or Enter on the list. sTextoPesquisa is the search text, which may hold
    // "qty*" before the service.
    TResultado Escolhe(const TServico& servico, const QString& sTextoPesquisa);
    // The service of the last single pick (0 for an empty list); -1 before one or after a refused one.
    int Selecionado() const { return m_iSelecionado; }
    // The services of the list's picks, in pick order.
    const QList<TServicoEscolhido>& Escolhidos() const { return m_escolhidos; }

private:
    TDMPrincipal& m_p;
    int m_iSelecionado = -1;
    QList<TServicoEscolhido> m_escolhidos;
};
