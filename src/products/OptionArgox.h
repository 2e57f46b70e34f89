#pragma once
// The rules of "OPÇÕES DE IMPRESSÃO ARGOX": the connection row every station shares (made, when
// the table is empty, as "GERAL" in PPLB), written back only when this window changed it, the
// model names, and the checks of "Imprimir", which end in the request of a print run.
#include "products/ArgoxImpressao.h"
#include "products/EtiquetasArgox.h"

#include <QString>
#include <QStringList>

#include <optional>

class TDMPrincipal;

class TOptionArgox {
public:
    explicit TOptionArgox(TDMPrincipal& principal) : m_p(principal), m_tabelas(principal) {}

    // The connection row (made when there is none) and the models.
    void Abre();
    void RelistaModelos();
    const QStringList& Modelos() const { return m_modelos; } // by name

    TCfgArgox Cfg;
    void DefineLinguagem(const QString& s);
    void DefineCaminho(const QString& s);
    bool Pendente() const { return m_pendente; }
    // Writes the row when it was changed here; what closing, "..." and "Imprimir" run first.
    void GravaPendente();

    // "Imprimir", in order, each refusal told under "Aviso": the path, the language, the model by
    // its name, the quantity (a whole number, above 0, above 10 only once confirmed). In batch
    // mode the labels are the list given; otherwise iCodEst with the quantity.
    std::optional<TPedidoArgox> Pedido(const QString& sModelo, const QString& sQtd, bool bLote, int iCodEst,
                                       const QStringList& lista);

private:
    TDMPrincipal& m_p;
    TEtiquetasArgox m_tabelas;
    QStringList m_modelos;
    bool m_pendente = false;
};
