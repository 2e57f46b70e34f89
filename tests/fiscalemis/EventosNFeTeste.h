#pragma once
// What the cancellation and correction-letter tests stand on: an NF-e really authorised by the
// loopback authority (sent by the module, its batch row then made "AT" as the preparation window
// does), the request rows and the document's header and batch row read back.
#include "EnvioNFeTeste.h"

#include "core/Utf8.h"
#include "fiscal/nfe/emissao/EventosNFe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "support/FixturaEmissao.h"

#include <QStringList>

#include <gtest/gtest.h>

class TEventosNFeTeste : public TEmissaoNFeTeste {
protected:
    // An authorised NF-e numbered nNF: its code.
    int Autorizada(int nNF)
    {
        const EnvioNFeTeste::TNotaPreparada nota = EnvioNFeTeste::NotaPreparada(*banco.dm, 1, nNF);
        TFrmNovoModuloNFE& m = Modulo();
        if (!FixturaEmissao::Envia(m, nota.idLote, nota.iCodDanfe).bOk || !m.bNFeAutorizada)
            ADD_FAILURE() << "not authorised: " << Textos().join(QLatin1Char('|')).toStdString();
        banco.Sql(s("UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = 'AT' WHERE CM_COD_DANFE = ?"), {nota.iCodDanfe});
        msg.ditas.clear();
        retornos.clear();
        return nota.iCodDanfe;
    }
    QVariantMap Cab(int iCod)
    {
        return banco.Linha(s("SELECT CM_CHA_VE_NFE, CM_PRT_COL, CM_PRT_CANC, CM_DAT_PRT_CANC, CM_HOR_PRT_CANC FROM TAB_CAB_DANFE "
                             "WHERE CM_COD_DANFE = ?"),
                           {iCod});
    }
    QString Lote(int iCod)
    {
        return banco.Valor(s("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toString().trimmed();
    }
    QStringList Textos() const
    {
        QStringList r;
        for (const auto& d : msg.ditas)
            r << d.texto;
        return r;
    }
    bool Disse(const QString& texto) const { return Textos().contains(texto); }
    // The current request's text typed and saved.
    static bool Prepara(TEventosNFe& e, const QString& sTexto)
    {
        e.EditaTexto(sTexto);
        return e.Salva();
    }
};
