#pragma once
// The typed list of the fiscal models (NF-e, NFS-e): owns its items, copies them deeply, and hands
// each item out by reference that stays valid while the item lives (the lists hold pointers, so
// appending or inserting never moves an item a caller is filling).
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

class EListaIndice : public std::out_of_range {
public:
    explicit EListaIndice(int indice)
        : std::out_of_range(QStringLiteral("Índice da lista fora dos limites (%1)").arg(indice).toStdString()) {}
};

template <class Item>
class TColecaoNFe {
public:
    TColecaoNFe() = default;
    TColecaoNFe(const TColecaoNFe& outra) { Assign(outra); }
    TColecaoNFe& operator=(const TColecaoNFe& outra) { Assign(outra); return *this; }
    TColecaoNFe(TColecaoNFe&&) noexcept = default;
    TColecaoNFe& operator=(TColecaoNFe&&) noexcept = default;
    virtual ~TColecaoNFe() = default;

    Item& Add() { m_itens.push_back(std::make_unique<Item>()); return *m_itens.back(); }
    Item& Insert(int indice)
    {
        if (indice < 0 || indice > Count())
            throw EListaIndice(indice);
        return **m_itens.insert(m_itens.begin() + indice, std::make_unique<Item>());
    }
    Item& GetItem(int indice) { return *m_itens.at(valida(indice)); }
    const Item& GetItem(int indice) const { return *m_itens.at(valida(indice)); }
    Item& operator[](int indice) { return GetItem(indice); }
    const Item& operator[](int indice) const { return GetItem(indice); }
    int Count() const { return static_cast<int>(m_itens.size()); }
    void Clear() { m_itens.clear(); }
    void Delete(int indice) { m_itens.erase(m_itens.begin() + valida(indice)); }

    // Empties the list, then adds a copy of every item of the source (a list assigned to itself
    // stays as it is).
    void Assign(const TColecaoNFe& origem)
    {
        if (&origem == this)
            return;
        std::vector<std::unique_ptr<Item>> copia;
        copia.reserve(origem.m_itens.size());
        for (const auto& item : origem.m_itens)
            copia.push_back(std::make_unique<Item>(*item));
        m_itens = std::move(copia);
    }

private:
    std::size_t valida(int indice) const
    {
        if (indice < 0 || indice >= Count())
            throw EListaIndice(indice);
        return static_cast<std::size_t>(indice);
    }
    std::vector<std::unique_ptr<Item>> m_itens;
};
