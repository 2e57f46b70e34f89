/*
 * Carries one print's finished list and texts: the caller fills the fields, calls Imprimir or
 * GerarPDF, and can then read Erro().
 */
#pragma once
// The print of the profit of parts outside the register (layout "ImpLucroPcNaoCad").
#include "statistics/LucroPCNaoCad.h"

#include <QString>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpLucroPcNaoCad {
public:
    explicit TFrmDMImpLucroPcNaoCad(TDMPrincipal& principal);
    ~TFrmDMImpLucroPcNaoCad();

    QString sDataIni, sDataFim, sTotCompras, sTotLucro, sTotVnd;
    int iQtdCop = 0;
    LucroPCNaoCad::TResultado Dados;

    std::unique_ptr<TRelatorio> Relatorio();
    bool Imprimir(QWidget* pai = nullptr);
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    // Held by reference, so the principal must outlive this object.
    TDMPrincipal& m_p;
    QString m_erro;
};
