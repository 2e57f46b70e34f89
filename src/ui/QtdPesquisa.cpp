/*
 * Settles a pick's quantity from what precedes the first "*" of the search text, or from the
 * quantity prompt when there is none; the result tells the caller whether sQtd can be used.
 */
#include "ui/QtdPesquisa.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"

TQtdPesquisa QtdDaPesquisa(TDMPrincipal& principal, const QString& sTextoPesquisa, QString& sQtd)
{
    const qsizetype estrela = sTextoPesquisa.indexOf(QLatin1Char('*'));
    if (estrela < 0) {
        TDMPrincipal::TAlvoQtd alvo;
        alvo.bGeral = true;
        if (!principal.InformaQtd(alvo))
            return TQtdPesquisa::Cancelada;
        sQtd = principal.sQtdInseri.trimmed();
        return TQtdPesquisa::Informada;
    }
    // "2*FILTRO" leaves "2". The text is stored before it is checked, so sQtd is overwritten even
    // when the answer is Recusada.
    sQtd = sTextoPesquisa.left(estrela).trimmed();
    if (sQtd.isEmpty()) {
        principal.Mensagens().Aviso(QString::fromUtf8("Ao usar o \"*\" você deve digitar antes uma quantidade."),
                                    QStringLiteral("Aviso"));
        return TQtdPesquisa::Recusada;
    }
    bool ok = false;
    const double d = Texto::StrToFloat(sQtd, &ok);
    if (!ok || d < 0) {
        principal.Mensagens().Aviso(QString::fromUtf8("Quantidade inválida."), QStringLiteral("Aviso"));
        return TQtdPesquisa::Recusada;
    }
    return TQtdPesquisa::Informada;
}
