#pragma once
// The ICMS rate from each state of origin to each state of destination (TAB_CTR_ICMS_UF, one row
// per ordered pair of states): the internal rate on the diagonal, the interstate rates elsewhere.
// Rates are NUMERIC(18,2), kept as exact hundredths; a rate is only changed here, never added:
// the system default is restored by the data-repair job bICMSUF of TFrmManut.
#include <QHash>
#include <QString>
#include <QStringList>

class TDMPrincipal;

class TMatrizIcms {
public:
    explicit TMatrizIcms(TDMPrincipal& principal);

    // Reads the matrix: the destinations of the first state of TAB_CAD_UF, every state as an
    // origin, and each pair's rate.
    void Carrega();
    const QStringList& Origens() const { return m_origens; }
    const QStringList& Destinos() const { return m_destinos; }
    bool TemPar(const QString& sOrigem, const QString& sDestino) const;
    // The cell's text: "00.##" (07, 17,5, 12,25); empty for a pair without a row.
    QString Texto(const QString& sOrigem, const QString& sDestino) const;
    static QString Formata(qint64 centesimos);

    // The answer typed for a pair, against the cell's text. Nothing happens for an empty answer
    // or the cell's own text; a text that is no number or a number outside 0 to 100 is told;
    // a pair without a row is told and nothing is written; otherwise the rate is stored and
    // "Porcentagem atualizada com sucesso." told. Notices under "Aviso".
    enum class TResultado { Nada, Recusada, SemLinha, Atualizada };
    TResultado Altera(const QString& sOrigem, const QString& sDestino, const QString& sTextoCelula, const QString& sResposta);

private:
    static QString chave(const QString& o, const QString& d) { return o + QLatin1Char('|') + d; }
    TDMPrincipal& m_p;
    QStringList m_origens, m_destinos;
    QHash<QString, qint64> m_taxas;
};
