#pragma once
// The Argox tables as the label windows read them: the one connection row every station shares
// (TAB_CFG_ARGOX, its first row by key), the label models, their fields with the product value
// and barcode kind each names, and the two fixed tables the schema fills. Statements bind every
// value; an engine refusal comes out as TErroBanco.
#include "products/ArgoxComandos.h"

#include <QList>
#include <QString>

#include <optional>

class TDMPrincipal;

struct TCfgArgox {
    int iCod = -1;
    QString sNome;
    QString sLinguagem; // "PPLA" or "PPLB"
    QString sCaminho;   // a device, "tcp://host:9100", "cups:QUEUE" or a file
};

// A product value a field may show (TAB_CAMPOS_ARGOX).
struct TCampoProdutoArgox {
    int iCod = -1;
    QString sDescricao;
};

class TEtiquetasArgox {
public:
    explicit TEtiquetasArgox(TDMPrincipal& principal) : m_p(principal) {}

    static inline const QString kPPLA = QStringLiteral("PPLA");
    static inline const QString kPPLB = QStringLiteral("PPLB");

    // The connection row; when the table is empty, the row "GERAL" in PPLB is made first.
    TCfgArgox Configuracao();
    // The row as it is stored now, without making one (empty when there is none).
    std::optional<TCfgArgox> ConfiguracaoGravada();
    void GravaConfiguracao(const TCfgArgox& cfg);

    QList<Argox::TModelo> Modelos(); // by name
    std::optional<Argox::TModelo> Modelo(int iCod);
    std::optional<Argox::TModelo> ModeloPorNome(const QString& sNome);
    // The model's fields in table order, with their product value and barcode kind.
    QList<Argox::TCampo> Campos(int iCodModelo);
    QList<Argox::TTipoBarras> TiposBarras(); // in table order
    QList<TCampoProdutoArgox> CamposProduto(); // by description
    // The model and its fields, in one unit of work.
    void ExcluiModelo(int iCod);

private:
    TDMPrincipal& m_p;
};
