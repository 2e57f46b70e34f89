#pragma once
// A complete, consistent NF-e of layout 4.00 for the fiscal tests: a São Paulo parts counter
// selling to a São Paulo company (model 55) or to an identified consumer (model 65), items with
// ICMS 00 and PIS/COFINS 01, totals that add up and one cash payment. Not signed.
#include "dfe/core/Estados.h"
#include "dfe/nfe/NFe.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>

#include <gtest/gtest.h>

TNFe NFeExemplo(int nItens = 1, int modelo = 55);

// The same document in layout 3.10, whose GTIN fields take no "SEM GTIN" (they stay empty).
void NFeExemploEm310(TNFe& nfe);

// One item of the sample at a layout version; before 4.00 its GTIN fields stay empty.
TNFe NFeExemploNaVersao(double versao, int modelo = 55);

// A fixture whose time offsets come from the state table, not from this machine's zone; the
// global setting is given back after each test.
class TFusoPelaTabelaNFe : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_anterior.Assign(zvAuxiliar::TimeZoneConfGlobal());
        zvAuxiliar::TimeZoneConfGlobal().setModoDeteccao(zvAuxiliar::TTimeZoneModoDeteccao::tzPCN);
    }
    void TearDown() override { zvAuxiliar::TimeZoneConfGlobal().Assign(m_anterior); }

private:
    zvAuxiliar::TTimeZoneConf m_anterior;
};

// The folder of the authority's schemas: the package PL_009, or (bAtual) the current PL_010.
QString PastaSchemasNFe(bool bAtual = false);

// Validates an NFe (or nfeProc) text of the writer against nfe_v4.00.xsd or nfe_v3.10.xsd, by
// the versao of infNFe, of the package PastaSchemasNFe(bAtual) names. The writer's 8-bit output
// is taken as Windows-1252 and made UTF-8 first. A document not yet signed gets a place-holder
// Signature (the schema requires one), so what is checked is everything else.
bool ValidaNoSchema(const QByteArray& xml, QString& erro, bool bAtual = false);
// The same against the schemas of the folder sPasta (another package of referencia/).
bool ValidaNoSchemaDaPasta(const QByteArray& xml, const QString& sPasta, QString& erro);

// The writer's alerts end, one by one and in order, with FINS (none for none).
void ConfereAlertasNFe(const QStringList& alertas, std::initializer_list<const char*> fins);
// The writer raised just the one alert ending with FIM, or none when FIM is null.
void ConfereAlertaNFe(const QStringList& alertas, const char* fim);
