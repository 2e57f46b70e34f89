#pragma once
// The two lists of an NF-e that are edited row by row beside its header, without their grids:
// the volumes carried (TAB_CAD_VOL, TVolumesNFe) and the payments declared (TAB_PGTS_NFE,
// TPagamentosNFe).
//
// Each is a register (ui/Cadastro.h) over the rows of the document the preparation
// holds. A row is posted on its own (the list's "Salvar", or the header's "Salvar" inside its
// unit of work), and each post and deletion is committed as it runs; keys come from each table's
// generator. The post's checks speak in order and keep the row pending with what was typed
// (cancelling drops it). A document the tax authority holds (TPrepNFe::PodeEditar) refuses
// inserting, editing and deleting its rows alike, with the guard's notice.
//
// The volumes belong to the carrier: removing it marks the volumes stored at that moment for
// deletion. They leave the list at once but the database only with the header's save
// (GravaRemocao, in that save's unit of work), so a change the user drops (the window closed
// without saving, a refused save, the document read again) keeps them.
#include "ui/Cadastro.h"

#include <QString>
#include <QStringList>

class TPrepNFe;

// What a list says when its rows are deleted.
struct TTextosListaNFe {
    QString sPerguntaUm, sExcluidoUm, sTituloExcluidoUm, sVazioUm;
    QString sPerguntaTodos, sExcluidosTodos, sVazioTodos;
};

class TListaNFe {
public:
    virtual ~TListaNFe() = default;
    TListaNFe(const TListaNFe&) = delete;
    TListaNFe& operator=(const TListaNFe&) = delete;

    TCadastro& Cadastro() { return m_cad; }
    // The rows of the preparation's document, read again; a row being typed is dropped.
    virtual void Abre();
    // A row typed or inserted and not yet posted.
    bool Pendente() const { return m_cad.Pendente(); }
    // "Incluir": a new row, when the list is at rest and the document may still be changed.
    bool Inclui();
    // The list's "Salvar": the pending row posted; true when nothing is pending afterwards.
    bool Salva();
    // The post's own checks of the pending row, run without posting: false (told) when one
    // refuses. For a save of several rows that must refuse before it writes any.
    bool Confere();
    // "Excluir/Remover selecionado": asked, the current row deleted (a row still being inserted
    // is only dropped) and told; with no row, the list's notice.
    bool ExcluiSelecionado();
    // "Excluir/Remover todos": asked, every row of the document deleted and told.
    bool ExcluiTodos();

protected:
    TListaNFe(TPrepNFe& prep, const QString& sTabela, const QString& sChave, const QStringList& campos,
              const QString& sFiltro, TTextosListaNFe textos);
    // The post's checks, in order: the first refusal's text, empty when the row may be posted.
    virtual QString recusa(const TCadastro& c) const = 0;
    // The filter's values (":COD" is the document).
    virtual void defineFiltro();
    // Reads the rows without touching what the list keeps besides them.
    void abre();

    TPrepNFe& m_prep;
    TCadastro m_cad;

private:
    QString m_sTabela;
    TTextosListaNFe m_textos;
};

class TVolumesNFe : public TListaNFe {
public:
    explicit TVolumesNFe(TPrepNFe& prep);
    // Also forgets a removal not yet saved.
    void Abre() override;
    // The carrier removed: the volumes stored now leave the list, deleted by GravaRemocao.
    void MarcaRemocao();
    bool RemocaoPendente() const { return m_iRemoverAte > 0; }
    // The marked volumes deleted, inside the caller's unit of work (the header's save).
    void GravaRemocao();

protected:
    QString recusa(const TCadastro& c) const override;
    void defineFiltro() override;

private:
    // The volumes marked are those of the document up to this key: a key is never given twice
    // and the generator only goes up, so a volume typed after the removal has a larger one.
    int m_iRemoverAte = 0;
};

class TPagamentosNFe : public TListaNFe {
public:
    explicit TPagamentosNFe(TPrepNFe& prep);

protected:
    QString recusa(const TCadastro& c) const override;
};
