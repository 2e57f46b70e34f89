#pragma once
// The work of the window "SINTEGRA" (TFrmSintegra) without it: the company's checks, the period's
// issued and received NF-e of model 55 read back from their stored XML by the NF-e reader, the
// products of records 74 and 75, and the file of layouts/sintegra. As the SPED book, only a
// completed run of the settings on screen may be saved, Windows-1252 with CR LF under a
// temporary name.
#include "books/LeituraSped.h"
#include "layouts/sintegra/Sintegra.h"

#include <QSqlDatabase>

class IMensagens;

namespace LeituraSintegra {
// The snapshot of the period; problems of the read-back (items without an internal code, an XML
// that does not read) are added to those given.
Sintegra::TSnapshotSintegra Le(const QSqlDatabase& db, const Sintegra::TConfigSintegra& cfg,
                               QList<Sintegra::TProblema>& problemas, const LeituraSped::TProgresso& progresso = {});
} // namespace LeituraSintegra

class TGeradorSintegra {
public:
    explicit TGeradorSintegra(const QSqlDatabase& db);
    // The first year of the book (the magnetic file of Convênio ICMS 57/95).
    static constexpr int kPrimeiroAno = 1995;
    Sintegra::TConfigSintegra cfg;
    LeituraSped::TProgresso progresso; // the window's progress label, while a run goes
    QDate hoje; // the fiscal clock's day, which the window sets; empty: the computer's

    // "Carregar Informações": true when the file was generated.
    bool Carregar(IMensagens& msg);
    const QStringList& Linhas() const { return m_linhas; }
    const QList<Sintegra::TProblema>& Problemas() const { return m_problemas; }
    bool PodeSalvar() const { return m_bGerado && m_cfgGerado == cfg; }
    bool Salvar(IMensagens& msg, const QString& sCaminho);
    // The name "Salvar Arquivo" proposes for this company and period.
    QString NomeArquivo() const;

private:
    QSqlDatabase m_db;
    QStringList m_linhas;
    QList<Sintegra::TProblema> m_problemas;
    Sintegra::TConfigSintegra m_cfgGerado;
    bool m_bGerado = false;
};
