#pragma once
// Typed reads of the web-service replies over one TLeitor: the empty value of the type for an
// absent element, dates as days since 1899-12-30, codes through their table.
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Leitor.h"
#include "dfe/core/Rotinas.h"

#include <QDateTime>
#include <QString>

struct TCampoMensagemNFe {
    TLeitor& l;

    QString str(const char* tag) const { return l.rCampo(TpcnTipoCampo::tcStr, QLatin1String(tag)).toString(); }
    int inteiro(const char* tag) const
    {
        return static_cast<int>(l.rCampo(TpcnTipoCampo::tcInt, QLatin1String(tag)).toLongLong());
    }
    double data(TpcnTipoCampo tipo, const char* tag) const
    {
        const QVariant v = l.rCampo(tipo, QLatin1String(tag));
        if (v.typeId() == QMetaType::QDate)
            return ZvUtil::DateTimeToDays(QDateTime(v.toDate(), QTime(0, 0)));
        if (v.typeId() == QMetaType::QDateTime)
            return ZvUtil::DateTimeToDays(v.toDateTime());
        return 0;
    }
    double dat(const char* tag) const { return data(TpcnTipoCampo::tcDat, tag); }
    double datHor(const char* tag) const { return data(TpcnTipoCampo::tcDatHor, tag); }
    QString atributo(const char* nome) const { return l.rAtributo(QLatin1String(nome)).toString(); }
    // An empty or unknown code keeps the first value of the table.
    zvConversao::TpcnTipoAmbiente tpAmb() const
    {
        bool ok = true;
        const zvConversao::TpcnTipoAmbiente v = zvConversao::StrToTipoAmbiente(ok, str("tpAmb"));
        return ok ? v : zvConversao::TpcnTipoAmbiente::taProducao;
    }
};

// The opening of a request's root: name, layout namespace and version.
inline QString RaizMensagemNFe(const char* elemento, const QString& versao)
{
    return QLatin1String(elemento) + QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"") +
           versao + QLatin1Char('"');
}

// A reply cut short or broken would have its fields searched in the wrong groups (a truncated
// receipt could lend the batch's status to a protocol): such a text is not read at all.
inline bool MensagemNFeLegivel(const QByteArray& texto)
{
    QString erro;
    return TLeitor::XmlBemFormado(texto, erro);
}
