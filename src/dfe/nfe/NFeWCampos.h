#pragma once
// The element writers the NF-e writer's group files share: amounts with two decimals, rates by the
// writer's format (four decimals when it is set, else two), quantities with four, texts and
// integers. Identifiers and tags are ASCII literals, descriptions UTF-8 literals.
#include "core/Utf8.h"
#include "dfe/core/Gerador.h"
#include "dfe/core/Decimal4.h"

#include <QLatin1String>
#include <QVariant>

class TCamposNFeW {
public:
    explicit TCamposNFeW(TGerador& g, bool de4 = false) : m_g(g), m_de4(de4) {}

    void campo(zvConversao::TpcnTipoCampo tipo, const char* id, const char* tag, int min, int max, int ocorrencias,
               const QVariant& v, const char* descricao)
    {
        m_g.wCampo(tipo, id, tag, min, max, ocorrencias, v, descricao);
    }
    void valor(const char* id, const char* tag, int ocorrencias, const TDecimal4& v, const char* descricao)
    {
        campo(zvConversao::TpcnTipoCampo::tcDe2, id, tag, 1, 15, ocorrencias, v.ParaDouble(), descricao);
    }
    void taxa(const char* id, const char* tag, int ocorrencias, const TDecimal4& v, const char* descricao)
    {
        campo(m_de4 ? zvConversao::TpcnTipoCampo::tcDe4 : zvConversao::TpcnTipoCampo::tcDe2, id, tag, 1,
              m_de4 ? 7 : 5, ocorrencias, v.ParaDouble(), descricao);
    }
    // The few rates that keep two decimals in every layout.
    void taxa2(const char* id, const char* tag, int ocorrencias, const TDecimal4& v, const char* descricao)
    {
        campo(zvConversao::TpcnTipoCampo::tcDe2, id, tag, 1, 5, ocorrencias, v.ParaDouble(), descricao);
    }
    void quatro(const char* id, const char* tag, int max, const TDecimal4& v, const char* descricao)
    {
        campo(zvConversao::TpcnTipoCampo::tcDe4, id, tag, 1, max, 1, v.ParaDouble(), descricao);
    }
    void texto(const char* id, const char* tag, int min, int max, int ocorrencias, const QVariant& v,
               const char* descricao)
    {
        campo(zvConversao::TpcnTipoCampo::tcStr, id, tag, min, max, ocorrencias, v, descricao);
    }
    void inteiro(const char* id, const char* tag, int min, int max, int ocorrencias, int v, const char* descricao)
    {
        campo(zvConversao::TpcnTipoCampo::tcInt, id, tag, min, max, ocorrencias, v, descricao);
    }

protected:
    TGerador& m_g;

private:
    bool m_de4;
};
